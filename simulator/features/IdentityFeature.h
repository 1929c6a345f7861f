#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// Answers who the reader is, and keeps its name, location and status register.
class IdentityFeature : public DeviceFeature
{
public:
    explicit IdentityFeature(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void reset() override { m_statusRegister = 0; }
    void describe(QStringList& lines) const override;

    void setStatusRegister(quint64 bits);

private:
    void serveNumber(Command command, const quint32& number);
    void serveText(Command get, Command set, QString& text);

    quint64 m_statusRegister = 0;
};

} // namespace Sim
