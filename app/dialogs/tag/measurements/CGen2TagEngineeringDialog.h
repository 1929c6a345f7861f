#pragma once

#include "EngineeringDialog.h"

class QkivGen2Tag;
class Ui_CGen2TagEngineeringDialogClass;

/// The measurements of one Gen2 tag. While it is open, the reader stays on the tag's antenna.
class CGen2TagEngineeringDialog : public EngineeringDialog
{
    Q_OBJECT

public:
    explicit CGen2TagEngineeringDialog(QWidget* parent = nullptr);
    ~CGen2TagEngineeringDialog() override;

public slots:
    /// Returns Rejected at once for a reader that does not work on Gen2 tags. Antenna 0 is any.
    int exec(QkivReaderInterface* ph, const QString& tagId, uint antennaId);

private:
    using QDialog::exec;

    void prepareReader(QkivReaderSettingsGuard& saved, bool attenuationSaved) override;
    bool initPage(TabWidget* page) override;
    void deinitPage(TabWidget* page) override;
    void finishRun() override;

    std::unique_ptr<Ui_CGen2TagEngineeringDialogClass> m_details;
    std::unique_ptr<QkivGen2Tag> m_tag;
    uchar m_antennaId = 0;
};
