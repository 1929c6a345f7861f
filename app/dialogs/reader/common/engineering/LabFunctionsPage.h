#pragma once

#include "ReaderEngineeringPage.h"

class QAbstractButton;
class QDoubleSpinBox;
class QLabel;
class QSlider;

/// Switches a continuous, unmodulated carrier on and off. Each reader family supplies the form.
class LabFunctionsPage : public ReaderEngineeringPage
{
    Q_OBJECT

public:
    bool init(QkivReaderInterface* reader) override;
    /// Switches the carrier off.
    void deinit() override;
    /// Says so if the attenuation could not be read.
    void activated() override;

protected:
    struct Controls
    {
        QDoubleSpinBox* frequency; ///< MHz
        QSlider* attenuation;
        QLabel* attenuationLabel;
        QAbstractButton* power; ///< checkable
    };

    LabFunctionsPage(const ReaderRequirement& requirement, QTextEdit* infoEdit, QWidget* parent);

    /// Call once, after setupUi().
    void setControls(const Controls& controls);

    /// Fills the family's own controls for a new reader.
    virtual void prepareControls() = 0;
    /// The first step of switching on; false ends it.
    virtual bool selectAntenna() { return true; }

    /// A success is appended, a failure replaces the lines before it. True for success.
    bool reportStep(QkivGlobal::Result result, const QString& success, const QString& failure);

private:
    void testUnmodulatedWave(bool on);
    bool tune();
    void setWaveAttLabel(int val);
    /// The user has taken the slider, even without moving it.
    void chooseAttenuation();

    Controls m_controls{};
    // The slider's value counts only once the reader has given it or the user has chosen it: the
    // slider's own default of 0 would be full power.
    bool m_attenuationKnown = false;
    bool m_placingSlider = false;
};
