#include "ReaderEngineeringPage.h"

#include "QkivKivReader.h"

#include <QComboBox>
#include <QSpinBox>

#include <algorithm>

ReaderEngineeringPage::ReaderEngineeringPage(const QString& name, const ReaderRequirement& requirement,
                                             QTextEdit* infoEdit, QWidget* parent)
    : ReaderPage(name, requirement, parent)
{
    setInfoEdit(infoEdit);
}

bool ReaderEngineeringPage::init(QkivReaderInterface* reader)
{
    if (!hold(reader))
        return false;
    clearInfo();
    return true;
}

void ReaderEngineeringPage::deinit()
{
    release();
}

void ReaderEngineeringPage::reloadAfresh()
{
    if (!reader())
        return;
    clearInfo();
    reloadSettings();
}

bool ReaderEngineeringPage::enableIfRead(QkivGlobal::Result result, std::initializer_list<QWidget*> controls)
{
    const bool read = result == QkivGlobal::RES_OK;
    for (QWidget* control : controls)
        control->setEnabled(read);
    return read;
}

bool ReaderEngineeringPage::allEnabled(std::initializer_list<QWidget*> controls) const
{
    return std::all_of(controls.begin(), controls.end(),
                       [this](QWidget* control) { return control->isEnabledTo(this); });
}

void ReaderEngineeringPage::reportReload(bool complete)
{
    infoAppend("-- Reload settings --");
    if (complete)
        showOK();
    else
        showNOK();
}

void ReaderEngineeringPage::finishWrite(QkivGlobal::Result result, const QString& success, const QString& failure)
{
    const StatusAction action = beginAction();
    if (result == QkivGlobal::RES_OK)
        infoSetOK(success);
    else
        infoSetError(failure);
    reloadSettings();
}

bool ReaderEngineeringPage::readFrequencyOffset(QSpinBox* box, QWidget* setButton)
{
    qint32 offsetKHz = 0;
    if (!enableIfRead(reader<QkivKivReader>()->frequencyOffset(offsetKHz), {box, setButton}))
        return false;
    box->setValue(offsetKHz);
    return true;
}

void ReaderEngineeringPage::writeFrequencyOffset(const QSpinBox* box)
{
    finishWrite(reader<QkivKivReader>()->setFrequencyOffset(box->value()),
                QString("-- Set frequency offset to %1 --").arg(box->value()), "-- Could not set frequency offset --");
}

void ReaderEngineeringPage::writeCommInterface(const QComboBox* box)
{
    finishWrite(reader<QkivKivReader>()->switchCommInterface(box->currentIndex() + 1),
                "-- Switched Communication Interface to " + box->currentText() +
                    " --\nOn next power up the reader will communicate using this interface.",
                "-- Could not switch Communication interface --");
}
