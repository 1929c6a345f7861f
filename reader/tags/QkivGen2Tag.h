#pragma once

#include "QkivGen2ManipulatorInterface.h"
#include "QkivTagInterface.h"

#include <functional>

/// An EPC Class-1 Generation-2 tag. Addresses are in words, counts in bytes, passwords four bytes.
class QkivGen2Tag : public QkivTagInterface
{
    Q_OBJECT

public:
    enum MEMORY_BANK : uchar {
        BANK_RESERVED = 0,
        BANK_EPC = 1,
        BANK_TID = 2,
        BANK_USER = 3,
    };

    enum LOCK_MODE : uchar {
        MODE_UNLOCK = 0,
        MODE_LOCK = 1,
        MODE_PERMALOCK = 2,
        MODE_LOCK_AND_PERMALOCK = 3,
    };

    enum LOCK_MEMORY_SPACE : uchar {
        SPACE_KILL_PASSWORD = 0,
        SPACE_ACCESS_PASSWORD = 1,
        SPACE_EPC = 2,
        SPACE_TID = 3,
        SPACE_USER = 4,
    };

    static constexpr int WordSize = 2;

    QkivGen2Tag(const QString& tagId, QkivGen2ManipulatorInterface* manipulator, QObject* parent = nullptr);

    /// The four zero bytes that stand for no password.
    static QByteArray noPassword() { return QByteArray(Kiv::PasswordSize, '\0'); }

    /// Null once the reader is gone.
    QkivGen2ManipulatorInterface* tagManipulatorInterface() const;

    /// Reads and decodes the TID.
    QkivGlobal::TMIResult readInformations() override;

    /// A count of 0 reads to the end of the bank, or as much as one reply carries.
    QkivGlobal::TMIResult readFromTag(MEMORY_BANK bank, ushort wordAddress, const QByteArray& password, uchar count,
                                      QByteArray& data);
    /// Tries again after a failure, whatever `verify` says.
    QkivGlobal::TMIResult writeToTag(MEMORY_BANK bank, ushort wordAddress, const QByteArray& password,
                                     const QByteArray& data, bool verify = true);

    /// How often a write is sent when its reply says it failed.
    enum class WriteAttempts {
        Retried,
        Once, // for a caller that reads back first, since a lost reply may hide a write that took
    };

    /// Writes an EPC of whole words, and the PC word when its length differs. After a failure half
    /// way, tagId() is the id to which the tag now answers.
    QkivGlobal::TMIResult setTagId(const QString& epc, const QByteArray& accessPassword,
                                   WriteAttempts attempts = WriteAttempts::Retried);
    QkivGlobal::TMIResult setAccessPassword(const QByteArray& accessPassword, const QByteArray& newPassword);
    QkivGlobal::TMIResult setKillPassword(const QByteArray& accessPassword, const QByteArray& newPassword);
    QkivGlobal::TMIResult lockTag(LOCK_MODE mode, LOCK_MEMORY_SPACE space, const QByteArray& accessPassword);
    QkivGlobal::TMIResult killTag(const QByteArray& killPassword);

    QkivGlobal::TMIResult nxp_readConfigWord(const QByteArray& password, ushort& word);
    /// The chip inverts each configuration bit that is set in the word. The word is read before and,
    /// after a failed write, again: the write is tried anew only when the bits have not changed, and
    /// fails when the word cannot be read back.
    QkivGlobal::TMIResult nxp_writeConfigWord(const QByteArray& password, ushort word);
    QkivGlobal::TMIResult nxp_setReadProtect(const QByteArray& password);
    QkivGlobal::TMIResult nxp_resetReadProtect(const QByteArray& password);
    /// For the controller behind a chip in transparent mode.
    QkivGlobal::TMIResult nxp_sendCmdToCtrler(uchar command, const QByteArray& data);

protected:
    using HandleOperation = std::function<QkivGlobal::TMIResult(const QByteArray& handle)>;

    QkivGlobal::TMIResult sendAirCommand(const QByteArray& handle, const QByteArray& password,
                                         const QkivGen2ManipulatorInterface::AirCommand& command, QByteArray& answer);
    /// Switches the RF field on, gets a handle for the operation, and switches the field off again.
    QkivGlobal::TMIResult withFreshHandle(const QByteArray& password, const HandleOperation& operation);

private:
    QkivGlobal::TMIResult readWord(MEMORY_BANK bank, ushort wordAddress, const QByteArray& password, ushort& word);
    QkivGlobal::TMIResult writeEpcLength(int words, const QByteArray& accessPassword, WriteAttempts attempts);
    QkivGlobal::TMIResult writeEpcPart(ushort wordAddress, const QByteArray& accessPassword, const QByteArray& data,
                                       WriteAttempts attempts);
    QkivGlobal::TMIResult writePassword(ushort wordAddress, const QByteArray& accessPassword,
                                        const QByteArray& newPassword);

    QkivGen2ManipulatorInterface* m_manipulator;
};
