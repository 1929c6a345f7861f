#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// A firmware application that keeps a record of settings, which is saved and restored with the
/// reader's own. The two detection applications can also be started.
class SettingsApplication : public DeviceFeature
{
public:
    /// Its key in DeviceSettings::records.
    static constexpr char Record[] = "application";

    explicit SettingsApplication(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void reset() override { m_detecting = false; }
    void describe(QStringList& lines) const override;

protected:
    virtual bool fitsRecord(const QByteArray& record) const;
    /// A command other than the two for the settings.
    virtual DeviceReply serveOwn(quint8 code);

private:
    DeviceReply serveApplication(QkivByteReader& request);
    QByteArray factoryRecord() const;

    bool m_detecting = false;
};

} // namespace Sim
