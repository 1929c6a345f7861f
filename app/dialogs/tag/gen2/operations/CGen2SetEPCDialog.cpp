/*
 * Edits an EPC of variable length in a row of four hex edits and writes it to the tag. The slider
 * sets the length in words; moving it reads all edits, pads or cuts the bytes and spreads them
 * over the edits again. setNewEPC() and getNewEPC() are the two directions of that mapping, and
 * operate() checks the input before it writes.
 */
#include "CGen2SetEPCDialog.h"

#include "HexField.h"
#include "PlainMessageBox.h"
#include "QkivBytes.h"
#include "QkivGen2Tag.h"
#include "ui_CGen2SetEPCDialog.h"

#include <algorithm>

using QkivGlobal::bytesToString;

namespace {

// Four edits hold up to 80 bytes. An EPC of 62 bytes fills three of them and puts 2 bytes in the
// fourth.
constexpr int BytesPerEdit = 20;

} // namespace

CGen2SetEPCDialog::CGen2SetEPCDialog(QWidget* parent)
    : Gen2OperationDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2SetEPCDialogClass>())
{
    setUpForm(*m_ui);
    m_newEpcEdits = {m_ui->newEpc1Edit, m_ui->newEpc2Edit, m_ui->newEpc3Edit, m_ui->newEpc4Edit};
    connect(m_ui->newEpcSizeSlider, &QSlider::valueChanged, this, &CGen2SetEPCDialog::newEpcSizeChanged);
}

CGen2SetEPCDialog::~CGen2SetEPCDialog() = default;

bool CGen2SetEPCDialog::prepare()
{
    clearInfo();
    bool isHex = false;
    const QByteArray epc = QkivGlobal::stringToBytes(tag()->tagId(), &isHex);
    // An id that is not hex cannot be shown in the edits, so the dialog does not open.
    if (!isHex)
        return false;

    m_ui->currentPasswordLineEdit->reset();
    // A changed value runs newEpcSizeChanged() on what the edits held before, so the slider must
    // be set before the real EPC goes in.
    m_ui->newEpcSizeSlider->setValue(epc.size() / QkivGen2Tag::WordSize);
    // The slider limits the value to its own range, so its value is read back to keep the bytes in
    // step with it.
    setNewEPC(epc.left(m_ui->newEpcSizeSlider->value() * QkivGen2Tag::WordSize));
    return true;
}

void CGen2SetEPCDialog::newEpcSizeChanged(int words)
{
    // Growing from one two-byte word to two turns 12-34 into 12-34-00-00; shrinking cuts bytes off
    // the end.
    setNewEPC(getNewEPC().leftJustified(words * QkivGen2Tag::WordSize, '\0', true));
}

QByteArray CGen2SetEPCDialog::getNewEPC() const
{
    QByteArray epc;
    for (const QLineEdit* edit : m_newEpcEdits)
        epc += HexField::bytes(edit);
    return epc;
}

void CGen2SetEPCDialog::setNewEPC(const QByteArray& newEpc)
{
    m_ui->newEpcSizeLabel->setText(QString::number(newEpc.size()) + " Bytes");
    m_ui->zeroLabel->setVisible(newEpc.isEmpty());
    for (int i = 0; i < m_newEpcEdits.size(); ++i) {
        const QByteArray slice = newEpc.mid(i * BytesPerEdit, BytesPerEdit);
        // A hidden edit gets an empty mask too, so getNewEPC() takes no bytes from it.
        HexField::setBytes(m_newEpcEdits[i], slice);
        m_newEpcEdits[i]->setVisible(!slice.isEmpty());
    }
}

void CGen2SetEPCDialog::operate()
{
    const auto password = m_ui->currentPasswordLineEdit->passwordOrReport(tr("The current password is not a valid!"));
    if (!password)
        return;
    // The mask makes an edit with a blank digit unacceptable; without this check the blank would
    // pass as a zero.
    if (!std::all_of(m_newEpcEdits.cbegin(), m_newEpcEdits.cend(), std::mem_fn(&QLineEdit::hasAcceptableInput))) {
        PlainMessageBox::critical(this, tr("Error"), tr("The new epc is not a valid!"));
        return;
    }
    m_newEpc = bytesToString(getNewEPC());
    // Both sides go through bytesToString(), so a difference in notation alone does not count as a
    // new EPC.
    if (const QString currentEpc = bytesToString(tag()->tagIdBytes()); m_newEpc == currentEpc) {
        PlainMessageBox::critical(this, tr("Error"), "EPC is the same!\nOld: " + currentEpc + "\nNew: " + m_newEpc);
        return;
    }

    const QkivGlobal::TMIResult result = tag()->setTagId(m_newEpc, *password);
    // Taken from the tag rather than from m_newEpc, since the attempt may have failed.
    m_ui->tagIdEdit->setText(tag()->tagId());
    conclude(result, "Could not set epc",
             {"-- TagId set to " + m_newEpc + " - OK --", "Set EPC", "Set EPC to " + m_newEpc + "."});
}
