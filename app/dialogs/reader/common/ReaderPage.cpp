/*
 * Keeps a page's reader if it has the required class, and labels its antennas from 1 upwards.
 */
#include "ReaderPage.h"

#include <QComboBox>

ReaderPage::ReaderPage(const QString& name, const ReaderRequirement& requirement, QWidget* parent)
    : ReaderTabWidget(name, parent)
    , m_requirement(requirement)
{
}

bool ReaderPage::hold(QkivReaderInterface* reader)
{
    // A reader whose firmware is refused is still held, so reader() can be non-null after a false
    // result.
    m_reader = m_requirement.readerClass->cast(reader) ? reader : nullptr;
    return m_requirement.isMetBy(reader);
}

QString ReaderPage::antennaName(int index)
{
    return QString("Antenna #%1").arg(index + 1);
}

void ReaderPage::fillAntennas(QComboBox* box) const
{
    box->clear();
    for (int index = 0; index < m_reader->antennaCount(); ++index)
        box->addItem(antennaName(index));
}
