#include "ReaderEngineeringDialog.h"

#include "ReaderTabWidget.h"

ReaderEngineeringDialog::ReaderEngineeringDialog(const QString& title, QWidget* parent)
    : EngineeringDialog(parent)
{
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

void ReaderEngineeringDialog::prepareReader(QkivReaderSettingsGuard&, bool attenuationSaved)
{
    setHeading(reader()->readerModuleString());

    // Without the saved value the reader would be left at its lowest power.
    ushort maximum = 0;
    if (attenuationSaved && reader()->getMaxAttenuation(maximum) == QkivGlobal::RES_OK)
        reader()->setAttenuation(maximum);
}

bool ReaderEngineeringDialog::initPage(TabWidget* page)
{
    return static_cast<ReaderTabWidget*>(page)->init(reader());
}

void ReaderEngineeringDialog::activatePage(TabWidget* page)
{
    static_cast<ReaderTabWidget*>(page)->activated();
}

void ReaderEngineeringDialog::deinitPage(TabWidget* page)
{
    static_cast<ReaderTabWidget*>(page)->deinit();
}

void ReaderEngineeringDialog::finishRun()
{
    if (reader())
        reader()->readSettings();
}
