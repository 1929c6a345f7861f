#pragma once

#include "ConfigDialog.h"

#include <QDialog>

class QLineEdit;
class QkivGen2Tag;

/// The base of the dialogs whose Ok button carries out one operation on a Gen2 tag. After a failure
/// the dialog stays open for another try; a success is confirmed in a box and accepts it.
class Gen2OperationDialog : public QDialog, public ConfigDialog
{
    Q_OBJECT

public slots:
    /// The caller keeps the tag alive until this returns.
    int exec(QkivGen2Tag* tag);
    void tryAccept();

protected:
    /// What the user is told about an operation that succeeded.
    struct Success
    {
        QString statusLine;
        QString boxTitle;
        QString boxText;
    };

    explicit Gen2OperationDialog(QWidget* parent);

    template <typename Form>
    void setUpForm(Form& form)
    {
        form.setupUi(this);
        adopt(form.tagIdEdit, form.infoEdit, form.okButton, form.cancelButton);
    }

    /// Resets the fields for tag(). False ends exec() before anything is shown.
    virtual bool prepare() = 0;
    /// Checks the fields and, if they are valid, passes the result of the operation to conclude().
    virtual void operate() = 0;

    void conclude(QkivGlobal::TMIResult result, const QString& failure, const Success& success);

    QkivGen2Tag* tag() const { return m_tag; }

private:
    using QDialog::exec;

    void adopt(QLineEdit* tagIdEdit, QTextEdit* infoEdit, QPushButton* okButton, QPushButton* cancelButton);

    QkivGen2Tag* m_tag = nullptr;
    QLineEdit* m_tagIdEdit = nullptr;
};
