#pragma once

#include "Job.h"

#include <QDialog>

#include <memory>

class Ui_CSettingsDialogClass;

/// Edits the application's settings and, where they are unlocked, the trace options and the
/// readers' heartbeat multiplier.
class CSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CSettingsDialog(QWidget* parent = nullptr);
    ~CSettingsDialog() override;

public slots:
    /// Shows the current values.
    int exec() override;
    /// Applies the values and closes, unless the ageing times are out of order.
    void tryAccept();
    /// Gives up the room of the hidden groups.
    void shrink();

signals:
    void appendGlobalJob(JobType type, QVariantList params);

private slots:
    void refreshRateSliderChanged(int val);

private:
    void showSettings();
    void showUnlockedOptions();
    void applySettings();
    void applyUnlockedOptions();

    std::unique_ptr<Ui_CSettingsDialogClass> m_ui;
};
