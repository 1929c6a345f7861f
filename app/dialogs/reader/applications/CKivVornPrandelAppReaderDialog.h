#pragma once

#include "ApplicationSettingsDialog.h"
#include "QkivKivVornPrandelAppReader.h"

class Ui_CKivVornPrandelAppReaderDialogClass;

/// The settings of a dongle with buzzer and vibration, whose newer application can also act as a keyboard.
class CKivVornPrandelAppReaderDialog : public ApplicationSettingsDialog
{
    Q_OBJECT

public:
    explicit CKivVornPrandelAppReaderDialog(QWidget* parent = nullptr);
    ~CKivVornPrandelAppReaderDialog() override;

protected:
    QkivGlobal::Result readRecord() override;
    std::optional<QkivGlobal::Result> writeRecord() override;
    void prepareRun() override;

private:
    void showKeyboardSettings(const QkivKivVornPrandelAppReader::SETTINGS& settings);
    QkivKivVornPrandelAppReader::SETTINGS shownSettings() const;

    std::unique_ptr<Ui_CKivVornPrandelAppReaderDialogClass> m_ui;
    QkivKivVornPrandelAppReader::SETTINGS m_formDefaults;
};
