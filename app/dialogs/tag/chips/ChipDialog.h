#pragma once

#include "ConfigDialog.h"
#include "QkivGen2Tag.h"

#include <QDialog>

#include <memory>

class QLineEdit;

/// The base of the dialogs for the features of one chip. Each opening works on a tag object of its
/// own. A dialog stays open when the reader is lost; every operation then fails.
class ChipDialog : public QDialog, public ConfigDialog
{
    Q_OBJECT

public slots:
    int exec(QkivGen2Tag* tag);

protected:
    explicit ChipDialog(QWidget* parent);

    template <typename Form>
    void setUpForm(Form& form)
    {
        form.setupUi(this);
        adopt(form.tagIdEdit, form.infoEdit, form.okButton);
    }

    /// Another object for the same tag, of the class that the dialog needs.
    virtual std::unique_ptr<QkivGen2Tag> copyTag(const QkivGen2Tag& tag) const { return copyAs<QkivGen2Tag>(tag); }
    template <typename Tag>
    static std::unique_ptr<QkivGen2Tag> copyAs(const QkivGen2Tag& tag)
    {
        return std::make_unique<Tag>(tag.tagId(), tag.tagManipulatorInterface());
    }

    /// Resets the dialog for tag(). False ends exec() before anything is shown.
    virtual bool prepare() = 0;

    /// Null between openings.
    QkivGen2Tag* tag() const { return m_tag; }
    QkivGlobal::TMIResult getTagHandle(QByteArray& handle) const;
    /// Does nothing once the reader is gone.
    void switchField(bool on) const;

private:
    using QDialog::exec;

    void adopt(QLineEdit* tagIdEdit, QTextEdit* infoEdit, QPushButton* okButton);

    QPointer<QkivGen2Tag> m_tag;
    QLineEdit* m_tagIdEdit = nullptr;
};
