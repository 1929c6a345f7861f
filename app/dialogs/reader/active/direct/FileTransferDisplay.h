#pragma once

#include "FileTransfer.h"

class QLabel;
class QProgressBar;

/// The labels and the bar that show one side of the file test.
struct FileTransferDisplay
{
    QLabel* size;
    QLabel* frameCount;
    QLabel* mishaps;
    QLabel* bytes;
    QLabel* frames;
    QLabel* elapsed;
    QLabel* rate;
    QProgressBar* progress;

    void show(const FileTransfer::Status& status) const;
};
