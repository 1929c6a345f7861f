#pragma once

#include "SettingSteps.h"

#include <QObject>
#include <QPointer>

class QkivKivTeskReader;
class Ui_CKivTeskDialogClass;

/// Runs the "RF Settings" tab of the active reader's settings dialog. A control that the firmware
/// lacks is neither read nor written. The caller keeps the reader alive during a transfer, whose
/// result is true when no item failed.
class CKivTeskRfSettings : public QObject
{
    Q_OBJECT

public:
    explicit CKivTeskRfSettings(Ui_CKivTeskDialogClass* ui);

    /// Applies the reader's firmware gates, then reads its settings.
    bool init(QkivKivTeskReader* reader, QkivProgressDialog* progress);
    bool readSettingsFromReader(QkivProgressDialog* progress);
    bool writeSettingsToReader(QkivProgressDialog* progress);

private:
    std::vector<SettingSteps::Step> createSteps();
    QkivGlobal::Result readFrequency();
    QkivGlobal::Result readAttenuation();
    void setAttenuationLabel(int value);

    Ui_CKivTeskDialogClass* m_ui;
    QPointer<QkivKivTeskReader> m_reader;
    const double m_usualMaximumMhz;
    SettingSteps m_steps;
};
