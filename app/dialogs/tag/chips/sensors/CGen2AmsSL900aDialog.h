/*
 * Fits the SL900A into TemperatureDialog by overriding how the tag is copied and how one
 * temperature is read.
 */
#pragma once

#include "TemperatureDialog.h"

/// The temperature demo of the SL900A.
class CGen2AmsSL900aDialog : public TemperatureDialog
{
    Q_OBJECT

public:
    explicit CGen2AmsSL900aDialog(QWidget* parent = nullptr);

private:
    std::unique_ptr<QkivGen2Tag> copyTag(const QkivGen2Tag& tag) const override;
    std::optional<double> readTemperature(const QByteArray& handle, const QByteArray& password) override;
};
