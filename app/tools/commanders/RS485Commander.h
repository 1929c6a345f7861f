#pragma once

#include "QkivRs485Frame.h"
#include "SerialCommander.h"

class Ui_RS485CommanderClass;

/// Sends one command frame to a reader on an RS485 line and shows the bytes that come back. The
/// port is open only for the time of one command.
class RS485Commander : public SerialCommander
{
    Q_OBJECT

public:
    RS485Commander(ModelData* modelData, QWidget* parent);
    ~RS485Commander() override;

    QPixmap icon() override;
    bool execTool() override;

private slots:
    void readerIdChanged(const QString& text);
    void commandChanged(int index);
    void buildCommand();
    void sendCommando();

private:
    bool writeFrame(QIODevice& port);
    void listAnswers(QIODevice& port);

    std::unique_ptr<Ui_RS485CommanderClass> m_ui;
    QkivRs485Frame m_frame;
};
