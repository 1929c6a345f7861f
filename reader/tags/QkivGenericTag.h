#pragma once

#include "QkivTagInterface.h"

/// A tag of any kind, whose memory is reached by bank number and address.
class QkivGenericTag : public QkivTagInterface
{
    Q_OBJECT

public:
    QkivGenericTag(const QString& tagId, QkivTagManipulatorInterface* manipulator, QObject* parent = nullptr);

    QkivGlobal::TMIResult readFromTag(uchar bank, ushort address, const QByteArray& password, uchar count,
                                      QByteArray& data);
    QkivGlobal::TMIResult writeToTag(uchar bank, ushort address, const QByteArray& password, const QByteArray& data);

private:
    QkivTagManipulatorInterface* m_manipulator;
};
