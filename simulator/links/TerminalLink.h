#pragma once

#include "DeviceLink.h"

#include <QTemporaryDir>

#include <optional>

namespace Sim {

/// A serial port: a symbolic link to a pseudo-terminal. When the device drops the terminal, which
/// the host notices as it would a pulled plug, the link already leads to a new one.
class TerminalLink : public DeviceLink
{
public:
    /// Without a path the link is made in a temporary folder.
    explicit TerminalLink(QString path);
    ~TerminalLink() override;

    void open() override;
    QString address() const override { return m_path; }

private:
    void reopen();

    std::optional<QTemporaryDir> m_folder;
    QString m_path;
    bool m_linked = false;
};

} // namespace Sim
