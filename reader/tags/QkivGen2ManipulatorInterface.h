#pragma once

#include "QkivCommands.h"
#include "QkivTagManipulatorInterface.h"

/// The operations of a reader on Gen2 tags.
class QkivGen2ManipulatorInterface : public QkivTagManipulatorInterface
{
public:
    /// A chip's own Gen2 command.
    struct AirCommand
    {
        Kiv::AirCommand code;
        uchar bitCount;
        QByteArray parameterBits; ///< left-aligned
    };

    virtual QkivGlobal::TMIResult lockTag(const QString& tagId, uchar mode, uchar space,
                                          const QByteArray& password) = 0;
    virtual QkivGlobal::TMIResult killTag(const QString& tagId, const QByteArray& killPassword) = 0;

    /// A handle has two bytes and is good while the RF field stays on.
    virtual QkivGlobal::TMIResult getTagHandle(const QString& tagId, QByteArray& handle) = 0;
    virtual QkivGlobal::TMIResult readFromHandle(const QByteArray& handle, uchar bank, ushort wordAddress,
                                                 const QByteArray& password, uchar count, QByteArray& data) = 0;
    /// An answer that the tag flags as an error gives TMI_ERROR.
    virtual QkivGlobal::TMIResult sendAirCommand(const QByteArray& handle, const QByteArray& password,
                                                 const AirCommand& command, QByteArray& answer) = 0;

    virtual QkivGlobal::TMIResult nxp_setReadProtect(const QString& tagId, const QByteArray& password) = 0;
    virtual QkivGlobal::TMIResult nxp_resetReadProtect(const QString& tagId, const QByteArray& password) = 0;
    virtual QkivGlobal::TMIResult nxp_sendCmdToCtrler(const QString& tagId, uchar command, const QByteArray& data) = 0;
};
