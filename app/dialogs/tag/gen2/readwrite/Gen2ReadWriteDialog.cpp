/*
 * Carries out the reads and writes of the shared dialog on a Gen2 tag, with the bank taken from a
 * combo box. A subclass calls setBankBox() once and then showTag() for each tag.
 */
#include "Gen2ReadWriteDialog.h"

#include <QComboBox>

using QkivGlobal::TMIResult;

void Gen2ReadWriteDialog::setBankBox(QComboBox* box)
{
    m_bankBox = box;
    connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &ReadWriteDialog::paramsChanged);
}

void Gen2ReadWriteDialog::showTag(QkivGen2Tag* tag)
{
    m_tag = tag;
    m_bankBox->setCurrentIndex(QkivGen2Tag::BANK_RESERVED);
    resetFields(tag->tagId());
}

QkivGen2Tag::MEMORY_BANK Gen2ReadWriteDialog::bank() const
{
    // The box must list the banks in the order of MEMORY_BANK.
    return static_cast<QkivGen2Tag::MEMORY_BANK>(m_bankBox->currentIndex());
}

TMIResult Gen2ReadWriteDialog::readRange(ushort address, int count, const QByteArray& password, QByteArray& data)
{
    // The tag takes its length in bytes: 3 words of two bytes make 6. The address is passed on as
    // it is.
    return m_tag->readFromTag(bank(), address, password, count * QkivGen2Tag::WordSize, data);
}

TMIResult Gen2ReadWriteDialog::writeRange(ushort address, const QByteArray& password, const QByteArray& data)
{
    return m_tag->writeToTag(bank(), address, password, data);
}
