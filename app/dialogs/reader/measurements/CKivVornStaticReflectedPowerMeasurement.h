#pragma once

#include "AttenuationControl.h"
#include "ReaderMeasurementPage.h"

#include <QTimer>

#include <memory>
#include <optional>

class DynamicNeedle;
class QwtDial;
class RunControl;
class Ui_CKivVornStaticReflectedPowerMeasurementClass;
struct ReflectedPower;

/// A live meter for the power that an antenna port reflects at one frequency.
class CKivVornStaticReflectedPowerMeasurement : public ReaderMeasurementPage
{
    Q_OBJECT

public:
    CKivVornStaticReflectedPowerMeasurement(QTextEdit* infoEdit, QWidget* parent);
    ~CKivVornStaticReflectedPowerMeasurement() override;

    void activated() override;

private:
    void prepare() override;
    void abort() override;

    void createDial();
    quint32 testFrequencyKHz() const;
    void startRfpMeasurement();
    void measureReflectedPower();
    void showChannels(const ReflectedPower& reading);
    void showPower(const ReflectedPower& reading);

    std::unique_ptr<Ui_CKivVornStaticReflectedPowerMeasurementClass> m_ui;
    std::optional<AttenuationControl> m_attenuation;
    RunControl* m_run = nullptr;
    QwtDial* m_dial = nullptr;
    DynamicNeedle* m_needle = nullptr;
    std::optional<StatusAction> m_refusal; // keeps a refused attenuation on the pane during the run
    QTimer m_nextReading;                  // only one, so that a quick restart takes over the reading that is due
};
