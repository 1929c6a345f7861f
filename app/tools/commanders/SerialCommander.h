#pragma once

#include "ConfigDialog.h"
#include "Job.h"
#include "QkivTraceModule.h"
#include "Tool.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QIODevice;

/// The base of the tools that work on a serial port of their own instead of an attached reader.
class SerialCommander : public QDialog, public Tool, protected ConfigDialog, protected QkivTraceModule
{
    Q_OBJECT

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);

protected:
    SerialCommander(const QString& name, const QString& traceName, ModelData* modelData, QWidget* parent);

    /// The form's list of ports.
    void setPortChoice(QComboBox* choice) { m_portChoice = choice; }
    /// The chosen port stays chosen if it is still there.
    void refreshSerialPorts();
    /// Tells the user when none is.
    bool checkPortChosen();
    QString chosenPortName() const;
    /// Null, with a line in the status pane, when the port cannot be opened.
    std::unique_ptr<QIODevice> openChosenPort();

    /// Has the program attach the reader on a port that was just closed, after a wait.
    void requestAttach(const QString& portName, uint waitMs);
    void showError(const QString& text);

private:
    QComboBox* m_portChoice = nullptr;
};
