#pragma once

#include "QkivReaderManager.h"
#include "SimulatedReader.h"

/// Attaches the simulated reader over TCP as the program does, and returns the reader that the
/// manager made for it. Ends the process when that fails.
inline QkivReaderInterface* attachSimulated(QkivReaderManager& manager, const Sim::SimulatedReader& device)
{
    QkivReaderInterface* reader = nullptr;
    const QMetaObject::Connection connection =
        QObject::connect(&manager, &QkivReaderManager::gotReader, [&](QkivReaderInterface* got) { reader = got; });
    const bool added = manager.addTcpReader(device.address()) == QkivReaderManager::ADD_OK;
    QObject::disconnect(connection);
    if (!added || !reader)
        qFatal("Could not attach the simulated reader");
    return reader;
}
