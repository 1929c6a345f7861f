#pragma once

#include "ConfigDialog.h"

#include <QDialog>

#include <memory>

class QkivGenericTag;
class QkivReaderInterface;

/// The base of the dialogs of active tags, which have no passwords. Such a dialog stays open when
/// its reader is lost; every read and write then fails.
class ActiveTagDialog : public QDialog, public ConfigDialog
{
    Q_OBJECT

public:
    ~ActiveTagDialog() override;

protected:
    explicit ActiveTagDialog(QWidget* parent);

    /// Holds the tag, calls prepare() and shows the dialog modally. A reader without tag operations
    /// gives Rejected at once.
    int execFor(QkivReaderInterface* reader, const QString& tagId);
    virtual void prepare() = 0;

    /// Only during a run.
    QkivGenericTag& tag() const { return *m_tag; }
    QkivGlobal::TMIResult readFromTag(uchar bank, ushort address, uchar count, QByteArray& data);
    QkivGlobal::TMIResult writeToTag(uchar bank, ushort address, const QByteArray& data);

private:
    std::unique_ptr<QkivGenericTag> m_tag;
};
