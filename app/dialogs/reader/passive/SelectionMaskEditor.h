#pragma once

#include "SettingControls.h"
#include "VornRfValues.h"

#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

/// One group of the "Gen2 - Select" tab. Its byte field always has the length of the bit count.
class SelectionMaskEditor : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QGroupBox* use;
        QComboBox* bank;
        QSpinBox* address;
        QSpinBox* count;
        QLineEdit* bytes;
    };

    /// The mask is edited in place and must outlive the editor.
    SelectionMaskEditor(const Controls& controls, SelectionMask& mask);

    SettingControls settingControls() const;

    void showMask();
    void takeMask();
    /// False while a mask that is in use lacks a digit.
    bool isComplete() const;

private:
    int bitsInUse() const;
    void showBytes(int bitCount);

    Controls m_controls;
    SelectionMask& m_mask;
};
