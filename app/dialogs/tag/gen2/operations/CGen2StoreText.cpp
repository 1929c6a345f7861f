/*
 * Reads the user bank when the dialog opens, shows its text and writes a new text over it. The
 * number of bytes read sets the longest text that can be entered, and operate() pads to that same
 * length.
 */
#include "CGen2StoreText.h"

#include "QkivGen2Tag.h"
#include "ui_CGen2StoreText.h"

CGen2StoreText::CGen2StoreText(QWidget* parent)
    : Gen2OperationDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2StoreTextClass>())
{
    setUpForm(*m_ui);
}

CGen2StoreText::~CGen2StoreText() = default;

bool CGen2StoreText::prepare()
{
    QByteArray userData;
    const QkivGlobal::TMIResult result =
        tag()->readFromTag(QkivGen2Tag::BANK_USER, 0, QkivGen2Tag::noPassword(), 0, userData);

    m_ui->passwordLineEdit->reset();
    m_ui->textBrowser->setPlainText(QString::fromLatin1(userData.split('\0').constFirst()));
    m_ui->lineEdit->clear();
    // Rounds down to whole words: 7 bytes read with two-byte words allow 6 characters. If nothing
    // was read, no text can be entered.
    m_ui->lineEdit->setMaxLength(userData.size() - userData.size() % QkivGen2Tag::WordSize);
    clearInfo();
    // Comes after clearInfo(), which would wipe the message. The dialog opens even if the read
    // failed.
    handleError(result, "Could not read from tag");
    return true;
}

void CGen2StoreText::operate()
{
    const QByteArray text = m_ui->lineEdit->text().toLatin1();
    // With nothing to store, Ok just closes the dialog and the tag is left alone.
    if (text.isEmpty()) {
        accept();
        return;
    }
    const auto password = m_ui->passwordLineEdit->passwordOrReport(tr("The access password is not a valid!"));
    if (!password)
        return;

    // The zeros end the new text and overwrite the rest of a longer old one: with room for 8,
    // "abc" is followed by five zeros.
    const QByteArray data = text.leftJustified(m_ui->lineEdit->maxLength(), '\0');
    const QString quoted = '"' + QString::fromLatin1(text) + '"';
    conclude(
        tag()->writeToTag(QkivGen2Tag::BANK_USER, 0, *password, data), "Could not store text",
        {"-- Stored the text: " + quoted + " - OK -- ", "Store text", "Stored the text " + quoted + " successful."});
}
