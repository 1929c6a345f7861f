#pragma once

#include "Calibration.h"

#include <QWizard>

#include <array>
#include <functional>

class QCheckBox;
class QProgressBar;

/// Has the user connect a load, a short and nothing, and has each of them measured.
class CalibrationWizard : public QWizard
{
    Q_OBJECT

public:
    /// Fills the readings, and gives up when the wizard is closed. False if a reading failed.
    using Sweep = std::function<bool(Calibration::Readings& output, QProgressBar* progress)>;

    explicit CalibrationWizard(QWidget* parent);

    /// Runs modally. If the user finishes it, it puts the terms into the record and returns true.
    bool calibrate(CALIBRATION& record, Sweep sweep);
    bool wantsSaving() const;

private:
    enum Standard {
        Load,
        Short,
        Open,
        StandardCount,
    };

    void appendPage(const QString& subTitle, const QString& text, QWidget* content);
    void wizardPageChanged(int id);
    void measure(int standard);

    Sweep m_sweep;
    std::array<Calibration::Readings, StandardCount> m_readings;
    std::array<QProgressBar*, StandardCount> m_progressBars{};
    QCheckBox* m_saveBox;
};
