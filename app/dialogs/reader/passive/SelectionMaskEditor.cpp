/*
 * Carries one selection mask between its struct and a group of controls: showMask fills the
 * controls and takeMask stores what they hold. A group that is disabled or unchecked counts as a
 * mask of no bits in both takeMask and isComplete.
 */
#include "SelectionMaskEditor.h"

#include "HexField.h"
#include "QkivBytes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int FirstSelectableBank = 1; // a tag cannot be selected by its passwords

} // namespace

SelectionMaskEditor::SelectionMaskEditor(const Controls& controls, SelectionMask& mask)
    : m_controls(controls)
    , m_mask(mask)
{
    connect(controls.count, qOverload<int>(&QSpinBox::valueChanged), this, &SelectionMaskEditor::showBytes);
}

SettingControls SelectionMaskEditor::settingControls() const
{
    return {m_controls.use, m_controls.bank, m_controls.address, m_controls.count, m_controls.bytes};
}

void SelectionMaskEditor::showMask()
{
    m_controls.use->setChecked(m_mask.bitCount != 0);
    // Index 0 is bank 1. A stored bank of 0 gives index -1, which selects nothing, so the first
    // entry is chosen instead.
    m_controls.bank->setCurrentIndex(m_mask.bank - FirstSelectableBank);
    if (m_controls.bank->currentIndex() < 0)
        m_controls.bank->setCurrentIndex(0);
    // Limited while still unsigned, because an address beyond the int range could turn negative in
    // the cast.
    m_controls.address->setValue(static_cast<int>(qMin<quint32>(m_mask.bitAddress, m_controls.address->maximum())));
    m_controls.count->setValue(m_mask.bitCount);
    // Called directly as well, since valueChanged stays silent when the new mask has the same bit
    // count but other bytes.
    showBytes(m_mask.bitCount);
}

void SelectionMaskEditor::takeMask()
{
    m_mask.bank = m_controls.bank->currentIndex() + FirstSelectableBank;
    m_mask.bitAddress = m_controls.address->value();
    m_mask.bitCount = bitsInUse();
    m_mask.bytes = m_mask.bitCount == 0 ? QByteArray() : QkivGlobal::stringToBytes(m_controls.bytes->text());
}

bool SelectionMaskEditor::isComplete() const
{
    return bitsInUse() == 0 || m_controls.bytes->hasAcceptableInput();
}

int SelectionMaskEditor::bitsInUse() const
{
    return m_controls.use->isEnabled() && m_controls.use->isChecked() ? m_controls.count->value() : 0;
}

// The mask itself keeps its length: typing "16" passes through a count of 1.
void SelectionMaskEditor::showBytes(int bitCount)
{
    const int byteCount = static_cast<int>(QkivGlobal::bitCountTobyteCount(bitCount));
    HexField::setByteCount(m_controls.bytes, byteCount);
    // Works on a copy that is padded with zero bytes or cut to byteCount. Two stored bytes shown
    // as one therefore come back in full when the count grows again.
    m_controls.bytes->setText(QkivGlobal::bytesToString(m_mask.bytes.leftJustified(byteCount, '\0', true)));
}
