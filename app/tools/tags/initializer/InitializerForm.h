#pragma once

#include "ui_TagInitializer.h"

#include <array>

/// The initializer's widgets, and the rules by which they depend on each other.
class InitializerForm : public Ui_TagInitializerClass
{
public:
    struct LockRow
    {
        QCheckBox* enabled;
        QComboBox* mode;
        QLabel* state;
        QString area;
    };

    void setupUi(QDialog* dialog);
    /// Puts everything into its starting state.
    void init();
    void resetStateLabels();
    /// Why a run cannot start with these entries; empty if it can.
    QString inputError() const;

    /// In the order of QkivGen2Tag::LOCK_MEMORY_SPACE.
    std::array<LockRow, 5> lockRows() const;
    static void setLabel(QLabel* label, const QString& text, const QColor& colour);

private:
    void lockToggled(bool on);
};
