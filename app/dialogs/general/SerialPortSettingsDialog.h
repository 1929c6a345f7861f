#pragma once

#include <QDialog>

#include <memory>

class Ui_SerialPortSettingsDialogClass;

/// Asks how a serial port is to be opened. Only what the user confirms with OK counts.
class SerialPortSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SerialPortSettingsDialog(QWidget* parent = nullptr);
    ~SerialPortSettingsDialog() override;

    /// Back to 115200 baud without flow control.
    void resetValues();
    /// A QkivReaderManager::SerialBaud.
    int serialBaudrate() const { return m_baudrate; }
    bool hwFlowControl() const { return m_hwFlowControl; }

public slots:
    void done(int result) override;

private:
    void takeValues();

    std::unique_ptr<Ui_SerialPortSettingsDialogClass> m_ui;
    int m_baudrate = 0;
    bool m_hwFlowControl = false;
};
