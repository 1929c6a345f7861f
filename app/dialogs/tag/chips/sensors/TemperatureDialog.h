#pragma once

#include "ChipDialog.h"

#include <optional>

class PollControl;
class TemperaturePlot;
class Ui_TemperatureDialogClass;

/// The base of the demos that poll a tag's temperature sensor, log each reading and plot it. The RF
/// field is on for as long as the poll runs, and a failed poll is repeated at once with a new handle.
class TemperatureDialog : public ChipDialog
{
    Q_OBJECT

public:
    ~TemperatureDialog() override;

protected:
    struct Chip
    {
        QString windowTitle;
        QString heading;
        QString picture;
        bool keepsLastSample; ///< and so can be asked for it in place of a new one
    };

    TemperatureDialog(const Chip& chip, QWidget* parent);

    /// In °C; nothing if the sensor could not be read.
    virtual std::optional<double> readTemperature(const QByteArray& handle, const QByteArray& password) = 0;
    bool wantsNewSample() const;

private:
    bool prepare() override;
    void startPoll();
    void readData();
    bool ensureHandle();
    bool takeReading();

    std::unique_ptr<Ui_TemperatureDialogClass> m_ui;
    TemperaturePlot* m_plot;
    PollControl* m_poll;
    QByteArray m_password;
    QByteArray m_handle; // empty while a new one is needed
};
