/*
 * Passes memory reads and writes for one tag to the reader's manipulator, inside withReader() and
 * under the current tagId().
 */
#include "QkivGenericTag.h"

#include "QkivTagManipulatorInterface.h"

using QkivGlobal::TMIResult;

QkivGenericTag::QkivGenericTag(const QString& tagId, QkivTagManipulatorInterface* manipulator, QObject* parent)
    : QkivTagInterface(tagId, manipulator, parent)
    , m_manipulator(manipulator)
{
}

TMIResult QkivGenericTag::readFromTag(uchar bank, ushort address, const QByteArray& password, uchar count,
                                      QByteArray& data)
{
    // Bank and address go through unchecked and unconverted, so their meaning is that of the
    // manipulator.
    return withReader([&] { return m_manipulator->readFromTag(tagId(), bank, address, password, count, data); });
}

TMIResult QkivGenericTag::writeToTag(uchar bank, ushort address, const QByteArray& password, const QByteArray& data)
{
    return withReader([&] { return m_manipulator->writeToTag(tagId(), bank, address, password, data, true); });
}
