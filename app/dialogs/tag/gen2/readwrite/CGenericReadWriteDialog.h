#pragma once

#include "ReadWriteDialog.h"

#include <memory>

class QkivGenericTag;
class QkivReaderInterface;
class Ui_CGenericReadWriteDialogClass;

/// Reads and writes the memory of a tag of any kind. Bank, address and count reach the reader as
/// they are entered, so they mean whatever its commands take them for.
class CGenericReadWriteDialog : public ReadWriteDialog
{
    Q_OBJECT

public:
    explicit CGenericReadWriteDialog(QWidget* parent = nullptr);
    ~CGenericReadWriteDialog() override;

public slots:
    /// Shows nothing and returns Rejected if the reader has no tag operations. The working antenna
    /// stays as it is.
    int exec(QkivReaderInterface* reader, const QString& tagId, uint antennaId);

private:
    using QDialog::exec;

    QkivGlobal::TMIResult readRange(ushort address, int count, const QByteArray& password, QByteArray& data) override;
    QkivGlobal::TMIResult writeRange(ushort address, const QByteArray& password, const QByteArray& data) override;

    std::unique_ptr<Ui_CGenericReadWriteDialogClass> m_ui;
    std::unique_ptr<QkivGenericTag> m_tag; // for the length of a run
};
