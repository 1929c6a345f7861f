#include "FileTransferDisplay.h"

#include <QLabel>
#include <QProgressBar>

void FileTransferDisplay::show(const FileTransfer::Status& status) const
{
    constexpr double MsPerSecond = 1000.0;
    const double bytesPerSecond = status.elapsedMs == 0 ? 0 : status.bytes / (status.elapsedMs / MsPerSecond);
    const quint64 percent = status.frameCount == 0 ? 0 : quint64{status.frames} * 100 / status.frameCount;

    size->setText(QString("%1B").arg(status.size));
    frameCount->setText(QString::number(status.frameCount));
    mishaps->setText(QString::number(status.mishaps));
    bytes->setText(QString("%1B").arg(status.bytes));
    frames->setText(QString::number(status.frames));
    elapsed->setText(QString("%1ms").arg(status.elapsedMs));
    rate->setText(QString::number(bytesPerSecond) + "B/s");
    progress->setValue(static_cast<int>(percent));
}
