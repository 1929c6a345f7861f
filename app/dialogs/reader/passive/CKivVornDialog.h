#pragma once

#include "ReaderSettingsDialog.h"

#include <memory>

class CKivVornRfSettings;
class QkivKivVornReader;
class Ui_CKivVornDialogClass;
class VornAntennaSettings;
class VornApplicationSettings;

/// Reads, shows and writes back every setting of a passive reader. Each tab has a controller of
/// its own on this dialog's form; the dialog runs them in order and offers the device actions.
class CKivVornDialog : public ReaderSettingsDialog
{
    Q_OBJECT

public:
    explicit CKivVornDialog(QWidget* parent = nullptr);
    ~CKivVornDialog() override;

public slots:
    /// Without full function the reader can neither be rebooted nor switched to its bootloader.
    /// A reader of another family gives Rejected at once.
    int exec(QkivReaderInterface* ph, bool fullFunction = true);
    /// Accepting writes everything first, and leaves the dialog open if that fails.
    void done(int r) override;

protected:
    /// The settings that are stored are those of the dialog, so they are written first.
    bool prepareToStore() override;
    void factorySettingsRestored() override;

private slots:
    void refresh();
    bool writeAll();

private:
    using QDialog::exec;

    void prepareFor(QkivKivVornReader* vornReader, bool fullFunction);
    bool readSettingsFromReader(QkivProgressDialog* progress);
    bool writeSettingsToReader(QkivProgressDialog* progress);
    QkivKivVornReader* reader() const;

    std::unique_ptr<Ui_CKivVornDialogClass> m_ui;
    std::unique_ptr<VornApplicationSettings> m_applicationSettings;
    std::unique_ptr<VornAntennaSettings> m_antennaSettings;
    std::unique_ptr<CKivVornRfSettings> m_rfSettings;
};
