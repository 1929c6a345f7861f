#pragma once

#include "ApplicationSettingsDialog.h"

/// The settings dialog of an application that runs a detection in the reader. Starting it lets the
/// reader go: it then works on its own.
class DetectionReaderDialog : public ApplicationSettingsDialog
{
    Q_OBJECT

public slots:
    void startDetection();

protected:
    DetectionReaderDialog(Description description, QWidget* parent);

    virtual QkivGlobal::Result sendStartDetection() = 0;
};
