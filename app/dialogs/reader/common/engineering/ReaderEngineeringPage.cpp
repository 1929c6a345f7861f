#include "ReaderEngineeringPage.h"

ReaderEngineeringPage::ReaderEngineeringPage(const QString& name, const ReaderRequirement& requirement,
                                             QTextEdit* infoEdit, QWidget* parent)
    : ReaderTabWidget(name, parent)
    , m_requirement(requirement)
{
    setInfoEdit(infoEdit);
}

bool ReaderEngineeringPage::init(QkivReaderInterface* reader)
{
    m_reader = m_requirement.readerClass->cast(reader) ? reader : nullptr;
    if (!m_requirement.isMetBy(reader))
        return false;
    clearInfo();
    return true;
}

void ReaderEngineeringPage::deinit()
{
    m_reader.clear();
}

void ReaderEngineeringPage::reloadAfresh()
{
    if (!m_reader)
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

void ReaderEngineeringPage::reportReload()
{
    infoAppend("-- Reload settings --");
    showOK();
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
