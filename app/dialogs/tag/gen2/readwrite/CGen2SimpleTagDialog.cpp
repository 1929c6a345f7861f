/*
 * Opens the shared read/write logic on a tag that it creates itself from a reader and an id. The
 * tag lives from exec() to done(), and the lock and kill dialogs borrow it in between.
 */
#include "CGen2SimpleTagDialog.h"

#include "CGen2KillDialog.h"
#include "CGen2LockDialog.h"
#include "Gen2TagSelection.h"
#include "ui_CGen2SimpleTagDialog.h"

CGen2SimpleTagDialog::CGen2SimpleTagDialog(QWidget* parent)
    : Gen2ReadWriteDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2SimpleTagDialogClass>())
{
    setUpForm(*m_ui);
    setBankBox(m_ui->memBankBox);
    connect(m_ui->lockButton, &QPushButton::clicked, this, &CGen2SimpleTagDialog::lock);
    connect(m_ui->killButton, &QPushButton::clicked, this, &CGen2SimpleTagDialog::kill);
    // Both dialogs are children of this one, which deletes them, and are reused for each run.
    m_killDialog = new CGen2KillDialog(this);
    m_lockDialog = new CGen2LockDialog(this);
}

CGen2SimpleTagDialog::~CGen2SimpleTagDialog() = default;

int CGen2SimpleTagDialog::exec(QkivReaderInterface* reader, const QString& tagId, uint antennaId)
{
    QkivGen2Tag* selected = selectGen2Tag(reader, tagId, antennaId, this);
    if (!selected)
        return Rejected;

    showTag(selected);
    discardData();
    paramsChanged();
    return QDialog::exec();
}

void CGen2SimpleTagDialog::done(int result)
{
    // Accepting, rejecting and closing the dialog all end here. The base class holds the tag in a
    // QPointer, which turns null on deletion, so a second call does no harm.
    delete tag();
    QDialog::done(result);
}

void CGen2SimpleTagDialog::lock()
{
    m_lockDialog->exec(tag());
}

void CGen2SimpleTagDialog::kill()
{
    m_killDialog->exec(tag());
}
