#include "ReaderPage.h"

ReaderPage::ReaderPage(const QString& name, const ReaderRequirement& requirement, QWidget* parent)
    : ReaderTabWidget(name, parent)
    , m_requirement(requirement)
{
}

bool ReaderPage::hold(QkivReaderInterface* reader)
{
    m_reader = m_requirement.readerClass->cast(reader) ? reader : nullptr;
    return m_requirement.isMetBy(reader);
}
