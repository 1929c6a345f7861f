#pragma once

#include "QkivParameterTable.h"
#include "QkivReaderInterface.h"

#include <QWidget>

/// A feature that only readers with newer firmware have, as the table of parameters and features
/// gives it, and the controls that show it.
struct FirmwareGate
{
    Kiv::Gate gate;

    bool admits(const QkivReaderInterface& reader) const { return gate.admits(reader.softwareRevision()); }

    /// Enables the feature's controls for a reader that has it, and disables them for any other.
    void apply(const QkivReaderInterface& reader, std::initializer_list<QWidget*> controls) const
    {
        for (QWidget* control : controls)
            control->setEnabled(admits(reader));
    }
};
