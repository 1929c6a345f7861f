#pragma once

#include "ByteControls.h"
#include "VornEngineeringPage.h"

class QwtPlot;
class QwtPlotCurve;
class Ui_CKivVornExperimentalSettingsClass;

/// A passive reader's experimental radio parameters, in groups that are written one at a time.
class CKivVornExperimentalSettings : public VornEngineeringPage
{
    Q_OBJECT

public:
    CKivVornExperimentalSettings(QTextEdit* infoEdit, QWidget* parent);
    ~CKivVornExperimentalSettings() override;

    bool init(QkivReaderInterface* reader) override;
    void activated() override { reloadAfresh(); }

private:
    void setUpPlot();
    void clearPlot();

    void reloadSettings() override;
    void reloadGroup(QWidget* group, quint16 address, ByteControls& controls);
    /// In the success text, %1 stands for the numbers written.
    void writeGroup(quint16 address, const QByteArray& value, const QString& success, const QString& failure);

    void setOAD();
    void setTariSettings();
    void setLinkFrequency();
    void setLongPreamble();
    void setModulatorSettings();
    void setPredistortionData();
    void getPredistortionData();
    void setReadParams();

    std::unique_ptr<Ui_CKivVornExperimentalSettingsClass> m_ui;
    ByteControls m_oad;
    ByteControls m_tari;
    ByteControls m_modulator;
    ByteControls m_readBlockSize;
    uchar m_linkFrequencyRead = 0;
    QwtPlot* m_plot = nullptr;
    QwtPlotCurve* m_curve = nullptr; // belongs to the plot
};
