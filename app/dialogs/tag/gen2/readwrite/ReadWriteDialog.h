#pragma once

#include "ConfigDialog.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QSpinBox;
class TagPasswordEdit;

/// The base of the dialogs that read a range of tag memory into a hexadecimal field and write the
/// edited field back. Write is offered only for a range that has been read.
class ReadWriteDialog : public QDialog, public ConfigDialog
{
    Q_OBJECT

public slots:
    void read();
    void write();
    void paramsChanged();

protected:
    explicit ReadWriteDialog(QWidget* parent);

    /// Takes charge of all but the bank, whose control differs from dialog to dialog.
    template <typename Form>
    void setUpForm(Form& form)
    {
        form.setupUi(this);
        adopt({form.tagIdEdit, form.wordAddressBox, form.wordCountBox, form.accessPasswordEdit, form.dataLineEdit,
               form.readButton, form.writeButton, form.okButton, form.infoEdit});
    }

    /// Leaves the data field its mask, and Write its state unless a parameter changes.
    void resetFields(const QString& tagId);
    /// Empties the data field and removes its mask.
    void discardData();

    /// The count is as the user entered it.
    virtual QkivGlobal::TMIResult readRange(ushort address, int count, const QByteArray& password,
                                            QByteArray& data) = 0;
    virtual QkivGlobal::TMIResult writeRange(ushort address, const QByteArray& password, const QByteArray& data) = 0;

private:
    struct Controls
    {
        QLineEdit* tagId;
        QSpinBox* address;
        QSpinBox* count;
        TagPasswordEdit* password;
        QLineEdit* data;
        QPushButton* read;
        QPushButton* write;
        QPushButton* ok;
        QTextEdit* info;
    };

    void adopt(const Controls& controls);
    std::optional<QByteArray> passwordOrReport() const;

    Controls m_controls{};
};
