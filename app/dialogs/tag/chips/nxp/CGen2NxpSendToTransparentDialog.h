#pragma once

#include "ChipDialog.h"

#include <array>

class Ui_CGen2NxpSendToTransparentDialogClass;

/// Mirrors two lines of text to the display behind a G2iL+ in transparent mode, one command for
/// each position that changes.
class CGen2NxpSendToTransparentDialog : public ChipDialog
{
    Q_OBJECT

public:
    explicit CGen2NxpSendToTransparentDialog(QWidget* parent = nullptr);
    ~CGen2NxpSendToTransparentDialog() override;

private:
    struct Line
    {
        uchar number = 0; ///< as the display counts
        QLineEdit* edit = nullptr;
        QByteArray shown = {}; ///< what the display is taken to show, in Latin-1
    };

    bool prepare() override;

    void inputTextChanged(Line& line);
    void storeData();
    void loadData();
    void clearEeprom();
    void clearDisplay(const QString& failure);

    void sendCommand(uchar command, const QString& success, const QString& failure);
    void blankLines();
    void showLines();

    std::unique_ptr<Ui_CGen2NxpSendToTransparentDialogClass> m_ui;
    std::array<Line, 2> m_lines;
};
