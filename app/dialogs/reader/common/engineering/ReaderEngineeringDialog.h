#pragma once

#include "EngineeringDialog.h"

/// The engineering dialog of a reader family. Its pages are ReaderTabWidgets, and the reader
/// transmits at its lowest power until a page sets another.
class ReaderEngineeringDialog : public EngineeringDialog
{
    Q_OBJECT

protected:
    ReaderEngineeringDialog(const QString& title, QWidget* parent);

private:
    void prepareReader(QkivReaderSettingsGuard& saved, bool attenuationSaved) override;
    bool initPage(TabWidget* page) override;
    void activatePage(TabWidget* page) override;
    void deinitPage(TabWidget* page) override;
    void finishRun() override;
};
