/*
 * Runs the sequence shared by the operation dialogs: exec() stores the tag and calls prepare(),
 * the Ok button calls operate() by way of tryAccept(), and operate() ends in conclude().
 * Subclasses must call setUpForm() in their constructor, as exec() uses the edit it registers.
 */
#include "Gen2OperationDialog.h"

#include "FormFonts.h"
#include "PlainMessageBox.h"
#include "QkivGen2Tag.h"

#include <QLineEdit>
#include <QPushButton>

Gen2OperationDialog::Gen2OperationDialog(QWidget* parent)
    : QDialog(parent)
{
}

void Gen2OperationDialog::adopt(QLineEdit* tagIdEdit, QTextEdit* infoEdit, QPushButton* okButton,
                                QPushButton* cancelButton)
{
    FormFonts::adapt(this);
    m_tagIdEdit = tagIdEdit;
    setInfoEdit(infoEdit);
    connect(okButton, &QPushButton::clicked, this, &Gen2OperationDialog::tryAccept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

int Gen2OperationDialog::exec(QkivGen2Tag* tag)
{
    // Must precede prepare(), which may already use tag().
    m_tag = tag;
    m_tagIdEdit->setText(tag->tagId());
    return prepare() ? QDialog::exec() : Rejected;
}

void Gen2OperationDialog::tryAccept()
{
    // Removes the message of an earlier attempt, so that it is not taken for the outcome of this
    // one.
    clearInfo();
    operate();
}

void Gen2OperationDialog::conclude(QkivGlobal::TMIResult result, const QString& failure, const Success& success)
{
    if (result != QkivGlobal::TMI_OK) {
        handleError(result, failure);
        return;
    }
    // The status line is set before the box, which holds up accept() until it is closed.
    infoSetOK(success.statusLine);
    PlainMessageBox::information(this, success.boxTitle, success.boxText);
    accept();
}
