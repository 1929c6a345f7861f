#pragma once

#include "SettingsApplication.h"

namespace Sim {

/// The diagnostic application, whose automatic search finds what its script says.
class DiagnosticApplication : public SettingsApplication
{
public:
    using SettingsApplication::SettingsApplication;

    void configure(ScriptFields& fields) override;
    void reset() override { searching = false; }

    /// The replies to the polls of a search, in order; the last one stays.
    QByteArrayList searchResults;
    bool searching = false;

protected:
    bool fitsRecord(const QByteArray& record) const override;
    DeviceReply serveOwn(quint8 code) override;

private:
    int m_polls = 0;
};

} // namespace Sim
