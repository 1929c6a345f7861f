#pragma once

#include "Gen2ReadWriteDialog.h"

#include <memory>

class CGen2KillDialog;
class CGen2LockDialog;
class QkivReaderInterface;
class Ui_CGen2SimpleTagDialogClass;

/// A compact sibling of CGen2TagDialog: one range of words at a time, lock and kill.
class CGen2SimpleTagDialog : public Gen2ReadWriteDialog
{
    Q_OBJECT

public:
    explicit CGen2SimpleTagDialog(QWidget* parent = nullptr);
    ~CGen2SimpleTagDialog() override;

public slots:
    /// Shows nothing and returns Rejected unless the reader works with Gen2 tags.
    int exec(QkivReaderInterface* reader, const QString& tagId, uint antennaId);
    void done(int result) override;
    void lock();
    void kill();

private:
    using QDialog::exec;

    std::unique_ptr<Ui_CGen2SimpleTagDialogClass> m_ui;
    CGen2KillDialog* m_killDialog;
    CGen2LockDialog* m_lockDialog;
};
