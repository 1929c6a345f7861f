/*
 * Keeps one symbolic link pointing at the current pseudo-terminal. Each open creates a terminal,
 * moves the link to it and hands it over through the connected signal; when that terminal closes,
 * reopen repeats the cycle.
 */
#include "TerminalLink.h"

#include "PseudoTerminal.h"
#include "SimulatorError.h"

#include <QFileInfo>
#include <QUuid>

#include <cstdio>

namespace Sim {

TerminalLink::TerminalLink(QString path)
    : m_path(std::move(path))
{
    if (m_path.isEmpty())
        m_path = m_folder.emplace().filePath("tty");
    m_path = QFileInfo(m_path).absoluteFilePath();
}

TerminalLink::~TerminalLink()
{
    if (m_linked)
        QFile::remove(m_path);
}

void TerminalLink::open()
{
    const QFileInfo existing(m_path);
    if (existing.exists() && !existing.isSymLink())
        throw SimulatorError(m_path + " exists and is not a symbolic link");

    // Renamed into place, so that the address is never missing.
    auto terminal = std::make_unique<PseudoTerminal>();
    // The unique name lies in the same folder, so the rename stays within one file system and
    // replaces an old link in one step.
    const QString fresh = m_path + QUuid::createUuid().toString(QUuid::Id128);
    if (!QFile::link(terminal->path(), fresh) || std::rename(QFile::encodeName(fresh), QFile::encodeName(m_path)) != 0)
        throw SimulatorError("cannot create " + m_path);
    m_linked = true;
    // The signal comes before the descriptor is closed, so the link has moved on by the time the
    // host sees the hang-up.
    connect(terminal.get(), &QIODevice::aboutToClose, this, &TerminalLink::reopen);
    // Ownership passes to the receiver of the signal.
    emit connected(terminal.release());
}

void TerminalLink::reopen()
{
    try {
        open();
    } catch (const SimulatorError& error) {
        qWarning("%s", error.what());
    }
}

} // namespace Sim
