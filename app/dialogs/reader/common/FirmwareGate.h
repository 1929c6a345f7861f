#pragma once

#include "QkivReaderInterface.h"

#include <QWidget>

/// A feature that only readers with a newer kernel than the given one have. A test build counts as
/// the release of the same number.
struct FirmwareGate
{
    quint16 lastKernelWithout;

    bool admits(const QkivReaderInterface& reader) const
    {
        return QkivGlobal::kernelRevision(reader.softwareRevision()) > lastKernelWithout;
    }

    /// Enables the feature's controls for a reader that has it, and disables them for any other.
    void apply(const QkivReaderInterface& reader, std::initializer_list<QWidget*> controls) const
    {
        for (QWidget* control : controls)
            control->setEnabled(admits(reader));
    }
};
