#pragma once

#include "ToolDialog.h"

#include <QTimer>

class QLineEdit;

/// What the customers' tools share: a run with a time limit, during which the settings are locked
/// and the tool has the reads of a passive Gen2 reader to itself.
class CustomerTool : public ToolDialog
{
    Q_OBJECT

protected:
    CustomerTool(const QString& name, const QString& traceName, const QString& iconPath, ModelData* modelData,
                 QWidget* parent);

    /// Builds a tool's form that also has a readerIdEdit, a readerSettingsButton and a settingsGroupBox.
    template <typename Form>
    void setUpCustomerForm(Form& form)
    {
        setUpForm(form);
        m_readerIdEdit = form.readerIdEdit;
        runControl().setInputs({form.settingsGroupBox});
        connect(form.readerSettingsButton, &QPushButton::clicked, this, &CustomerTool::showReaderSettings);
    }

    bool checkChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void finishDialog() override;

    /// Called for each read during a run.
    virtual void cyclicInventory(const QkivGlobal::TagReadEvent& tag) = 0;

    /// Leaves it to the caller to start the inventory.
    void beginRun(int timeLimitSeconds);
    /// The run has done its job: it ends green after the delay, whatever the time limit.
    void succeed(int delayMs);
    /// Stops the inventory and switches the RF field off.
    void endRun();

private:
    void timeout();

    QLineEdit* m_readerIdEdit = nullptr;
    QMetaObject::Connection m_reads;
    QTimer m_timeLimit;
    QTimer m_stopDelay;
};
