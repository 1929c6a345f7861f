/*
 * Frames the run of a customer's tool. beginRun locks the inputs, starts the time limit and
 * connects the reads; the derived tool then starts the inventory. Timeout and success both only
 * request a stop, and endRun takes everything down again.
 */
#include "CustomerTool.h"

#include <QLineEdit>

CustomerTool::CustomerTool(const QString& name, const QString& traceName, const QString& iconPath, ModelData* modelData,
                           QWidget* parent)
    : ToolDialog({name, traceName, iconPath, tr("Select the reader with which you want to work.")}, modelData, parent)
{
    connect(&m_timeLimit, &QTimer::timeout, this, &CustomerTool::timeout);
    connect(&m_stopDelay, &QTimer::timeout, this, [this] { runControl().requestStop(); });
}

bool CustomerTool::checkChoice(QkivReaderInterface& reader, const QStringList&)
{
    return checkPassiveGen2(reader);
}

void CustomerTool::takeChoice(QkivReaderInterface& reader, const QStringList&)
{
    m_readerIdEdit->setText(reader.name());
    infoSetOK("-- Loaded all data --");
}

void CustomerTool::finishDialog()
{
    // The dialog may be left without a reader having been chosen.
    if (reader())
        reader()->stopCyclicInventory();
}

void CustomerTool::beginRun(int timeLimitSeconds)
{
    runControl().begin();
    infoSetProcessing("Starting");
    m_timeLimit.start(std::chrono::seconds(timeLimitSeconds));
    // The connection is kept so that endRun can cut exactly this one.
    m_reads = connect(reader(), &QkivReaderInterface::exclusive_cyclicInventory, this, &CustomerTool::cyclicInventory);
}

void CustomerTool::succeed(int delayMs)
{
    showOK();
    // Without this, the time limit could still report an error during the delay.
    m_timeLimit.stop();
    m_stopDelay.start(delayMs);
}

void CustomerTool::endRun()
{
    infoAppend("Stopping");
    // Both timers repeat, so they would go on requesting stops.
    m_timeLimit.stop();
    m_stopDelay.stop();
    if (reader()) {
        reader()->stopCyclicInventory();
        reader()->setAntennaPower(false);
    }
    disconnect(m_reads);
    runControl().end();
}

void CustomerTool::timeout()
{
    infoAppendError("Timeout");
    runControl().requestStop();
}
