#include "CGen2NxpResetReadProtectDialog.h"

#include "FormFonts.h"
#include "Gen2TagSelection.h"
#include "PlainMessageBox.h"
#include "QkivGen2Tag.h"
#include "ui_CGen2NxpResetReadProtectDialog.h"

using namespace QkivGlobal;

CGen2NxpResetReadProtectDialog::CGen2NxpResetReadProtectDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2NxpResetReadProtectDialogClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CGen2NxpResetReadProtectDialog::tryAccept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CGen2NxpResetReadProtectDialog::~CGen2NxpResetReadProtectDialog() = default;

int CGen2NxpResetReadProtectDialog::exec(QkivReaderInterface* reader, const QString& tagId, uint antennaId)
{
    // A queued job may ask for the dialog while it is open for another tag.
    if (m_tag)
        return Rejected;
    m_tag = selectGen2Tag(reader, tagId, antennaId, this, TAG_GEN2_NXP_READ_PROTECTED);
    if (!m_tag)
        return Rejected;
    clearInfo();
    m_ui->passwordLineEdit->reset();
    return QDialog::exec();
}

void CGen2NxpResetReadProtectDialog::tryAccept()
{
    clearInfo();
    const auto password = m_ui->passwordLineEdit->passwordOrReport(tr("The password is not a valid!"));
    if (!password)
        return;
    if (const TMIResult result = m_tag->nxp_resetReadProtect(*password); result != TMI_OK) {
        handleError(result, "Could not Reset ReadProtect");
        return;
    }
    infoSetOK("-- Reset ReadProtect of " + m_tag->tagId() + " - OK -- ");
    PlainMessageBox::information(this, tr("Reset ReadProtect"),
                                 tr("Successfully reset ReadProtect. To detect the tag, switch back the inventory mode "
                                    "in the Reader Settings."));
    accept();
}

void CGen2NxpResetReadProtectDialog::done(int result)
{
    delete m_tag;
    QDialog::done(result);
}
