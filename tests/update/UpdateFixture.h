/*
 * Lets the update tests read what a simulated reader's bootloader has received, plant faults in it
 * by call number, and clear the image folders on disk.
 */
#pragma once

#include "BootloaderFeature.h"
#include "Resource.h"
#include "SimulatedReader.h"

#include <QDir>

inline QByteArray uploadedBytes(const Sim::SimulatedReader& device)
{
    return device.with<Sim::BootloaderFeature>(&Sim::BootloaderFeature::received);
}

inline void addUploadFault(Sim::SimulatedReader& device, Sim::BootloaderFeature::Fault fault, int call)
{
    device.with<Sim::BootloaderFeature>([=](Sim::BootloaderFeature& bootloader) { bootloader.addFault(fault, call); });
}

/// Deletes the images that a test has left in the repository folders.
inline void removeImageFolders()
{
    for (const QString& folder :
         {Resource::_firmwareFilePath, Resource::_testFirmwareFilePath, Resource::_bootloaderFilePath}) {
        // QDir takes an empty path as the current directory, which would then be the one removed.
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
    }
}
