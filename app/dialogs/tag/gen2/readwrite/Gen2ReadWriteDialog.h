#pragma once

#include "QkivGen2Tag.h"
#include "ReadWriteDialog.h"

class QComboBox;

/// A read/write dialog for a Gen2 tag, with its four named banks and a count in words.
class Gen2ReadWriteDialog : public ReadWriteDialog
{
    Q_OBJECT

protected:
    using ReadWriteDialog::ReadWriteDialog;

    void setBankBox(QComboBox* box);
    /// Resets the fields for a tag, which stays the caller's.
    void showTag(QkivGen2Tag* tag);
    QkivGen2Tag* tag() const { return m_tag; }

private:
    QkivGlobal::TMIResult readRange(ushort address, int count, const QByteArray& password, QByteArray& data) override;
    QkivGlobal::TMIResult writeRange(ushort address, const QByteArray& password, const QByteArray& data) override;

    QkivGen2Tag::MEMORY_BANK bank() const;

    QComboBox* m_bankBox = nullptr;
    QPointer<QkivGen2Tag> m_tag;
};
