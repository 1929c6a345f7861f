#pragma once

#include "ReaderSettingsDialog.h"

#include <memory>

class CKivTeskRfSettings;
class QkivKivTeskReader;
class TeskAntennaSequence;
class Ui_CKivTeskDialogClass;

/// The settings of an active reader. Each group has a Set button of its own; closing writes nothing.
class CKivTeskDialog : public ReaderSettingsDialog
{
    Q_OBJECT

public:
    explicit CKivTeskDialog(QWidget* parent = nullptr);
    ~CKivTeskDialog() override;

public slots:
    /// A reader of another family gives Rejected at once.
    int exec(QkivReaderInterface* ph);
    void done(int r) override;

private slots:
    void setReaderName();
    void setReaderLocation();
    void setSendRSSI();
    void setSendAcknowledge(bool on);
    void setAntennaSequence();
    void reloadRfSettings();
    void writeRfSettings();

private:
    using QDialog::exec;

    void prepareFor(QkivKivTeskReader* teskReader);
    bool readSettings(QkivProgressDialog* progress);
    bool readAntennaSequence();
    /// Replaces the pane's text by the outcome of the write. Does nothing without a reader.
    void writeAndReport(const std::function<QkivGlobal::Result()>& write, const QString& success,
                        const QString& failure);
    QkivKivTeskReader* reader() const;

    std::unique_ptr<Ui_CKivTeskDialogClass> m_ui;
    std::unique_ptr<CKivTeskRfSettings> m_rfSettings;
    TeskAntennaSequence* m_antennaSequence;
};
