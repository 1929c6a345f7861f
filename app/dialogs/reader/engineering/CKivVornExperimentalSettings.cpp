#include "CKivVornExperimentalSettings.h"

#include "ComboValue.h"
#include "FormFonts.h"
#include "QkivBytes.h"
#include "QkivParameters.h"
#include "ui_CKivVornExperimentalSettings.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using namespace QkivGlobal;
namespace Parameter = Kiv::VornParameter;

namespace {

constexpr int PredistortionTableSize = 251;
constexpr int CurveWidth = 2;
constexpr int ValueAxisSteps = 3; // more labels would overlap in so low a plot

} // namespace

CKivVornExperimentalSettings::CKivVornExperimentalSettings(QTextEdit* infoEdit, QWidget* parent)
    : VornEngineeringPage(tr("Experimental"), infoEdit, parent, AnyVornReader)
    , m_ui(std::make_unique<Ui_CKivVornExperimentalSettingsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    m_oad = {m_ui->oadModeComboBox};
    m_tari = {m_ui->tariCustomCheckBox, m_ui->tariComboBox, m_ui->txPwLengthComboBox, m_ui->tx1LengthComboBox};
    m_modulator = {m_ui->modulatorCustomCheckBox, m_ui->useCorrectionCheckBox, m_ui->lowPassFilterCheckBox,
                   m_ui->askTransRateComboBox,    m_ui->linModeCheckBox,       m_ui->prAskCheckBox,
                   m_ui->modDepthSpinBox,         m_ui->rfOnOffTransComboBox,  m_ui->ookAskCheckBox};
    m_readBlockSize = {m_ui->readBlockSizeSpinBox};

    connectAction(m_ui->oadButton, &CKivVornExperimentalSettings::setOAD);
    connectAction(m_ui->setTariButton, &CKivVornExperimentalSettings::setTariSettings);
    connectAction(m_ui->setLinkFrequencyButton, &CKivVornExperimentalSettings::setLinkFrequency);
    connectAction(m_ui->setLongPreambleButton, &CKivVornExperimentalSettings::setLongPreamble);
    connectAction(m_ui->setModulatorSettingsButton, &CKivVornExperimentalSettings::setModulatorSettings);
    connectAction(m_ui->setPredistortionDataButton, &CKivVornExperimentalSettings::setPredistortionData);
    connectAction(m_ui->getPredistortionDataButton, &CKivVornExperimentalSettings::getPredistortionData);
    connectAction(m_ui->setReadBlockSizeButton, &CKivVornExperimentalSettings::setReadParams);
    setUpPlot();
}

CKivVornExperimentalSettings::~CKivVornExperimentalSettings() = default;

bool CKivVornExperimentalSettings::init(QkivReaderInterface* reader)
{
    if (!VornEngineeringPage::init(reader))
        return false;
    clearPlot();
    return true;
}

void CKivVornExperimentalSettings::setUpPlot()
{
    m_plot = new QwtPlot(this);
    m_ui->plot->addWidget(m_plot);
    m_curve = new QwtPlotCurve("Motor");
    m_curve->setPen(Qt::blue, CurveWidth);
    m_curve->attach(m_plot);
    m_plot->setAxisScale(QwtPlot::xBottom, 0, PredistortionTableSize);
    m_plot->setAxisScale(QwtPlot::yLeft, 0, std::numeric_limits<uchar>::max());
    m_plot->setAxisMaxMajor(QwtPlot::yLeft, ValueAxisSteps);
    m_plot->replot();
}

void CKivVornExperimentalSettings::clearPlot()
{
    m_curve->setSamples(QVector<QPointF>());
    m_plot->replot();
}

void CKivVornExperimentalSettings::reloadSettings()
{
    reloadGroup(m_ui->oadGroupBox, Parameter::OadPinMode, m_oad);
    reloadGroup(m_ui->tariGroupBox, Parameter::Tari, m_tari);
    if (enableIfRead(reader()->linkFrequency(m_linkFrequencyRead), {m_ui->linkFreqGroupBox}))
        m_ui->linkFreqeuncyBox->setCurrentIndex(m_linkFrequencyRead);
    bool longPreamble = false;
    if (enableIfRead(reader()->longPreamble(longPreamble), {m_ui->longPreambleGroupBox}))
        m_ui->longPrerambleBox->setChecked(longPreamble);
    reloadGroup(m_ui->modControlGroupBox, Parameter::Modulator, m_modulator);
    reloadGroup(m_ui->readGroupBox, Parameter::ReadBlockSize, m_readBlockSize);
    reportReload(allEnabled({m_ui->oadGroupBox, m_ui->tariGroupBox, m_ui->linkFreqGroupBox, m_ui->longPreambleGroupBox,
                             m_ui->modControlGroupBox, m_ui->readGroupBox}));
}

void CKivVornExperimentalSettings::reloadGroup(QWidget* group, quint16 address, ByteControls& controls)
{
    QByteArray value;
    group->setEnabled(reader()->getParam(address, value) == RES_OK && controls.show(value));
}

void CKivVornExperimentalSettings::writeGroup(quint16 address, const QByteArray& value, const QString& success,
                                              const QString& failure)
{
    QStringList numbers;
    for (const char byte : value)
        numbers << QString::number(static_cast<uchar>(byte));
    finishWrite(reader()->setParam(address, value), success.arg(numbers.join(", ")), failure);
}

void CKivVornExperimentalSettings::setOAD()
{
    writeGroup(Parameter::OadPinMode, m_oad.value(), "-- Set OAD to %1 --", "-- Could not set OAD --");
}

void CKivVornExperimentalSettings::setTariSettings()
{
    writeGroup(Parameter::Tari, m_tari.value(), "-- Set Tari to %1 --", "-- Could not set Tari --");
}

void CKivVornExperimentalSettings::setLinkFrequency()
{
    const uchar index = ComboValue::indexOr(m_ui->linkFreqeuncyBox, m_linkFrequencyRead);
    finishWrite(reader()->setLinkFrequency(index), QString("-- Set Link Frequency to %1 --").arg(index),
                "-- Could not set Link Frequency --");
}

void CKivVornExperimentalSettings::setLongPreamble()
{
    const bool on = m_ui->longPrerambleBox->isChecked();
    finishWrite(reader()->setLongPreamble(on), QString("-- Set Long Preamble to %1 --").arg(on),
                "-- Could not set Long Preamble --");
}

void CKivVornExperimentalSettings::setModulatorSettings()
{
    writeGroup(Parameter::Modulator, m_modulator.value(), "-- Set Modulator Settings to %1 --",
               "-- Could not set Modulator Settings  --");
}

void CKivVornExperimentalSettings::setPredistortionData()
{
    writeGroup(Parameter::Predistortion, ByteControls{m_ui->predistortionBitShiftSpinBox}.value(),
               "-- Set Predistortion Bit Shift Value to %1 --", "-- Could not set Predistortion Bit Shift Value  --");
}

void CKivVornExperimentalSettings::setReadParams()
{
    writeGroup(Parameter::ReadBlockSize, m_readBlockSize.value(), "-- Set ReadBlockSize to %1 words --",
               "-- Could not set ReadBlockSize --");
}

void CKivVornExperimentalSettings::getPredistortionData()
{
    QByteArray table;
    const Result result = reader()->getParam(Parameter::Predistortion, table);
    if (result != RES_OK || table.size() < PredistortionTableSize) {
        infoSetError("-- Could not get Predistortion Data Value  --");
        infoAppend(QString("%1 - %2").arg(result).arg(table.size()));
        infoAppend(bytesToString(table));
        return;
    }
    table.truncate(PredistortionTableSize);
    infoSetOK("-- Get Predistortion Data OK --");
    infoAppend(bytesToString(table));

    QVector<QPointF> points;
    for (int i = 0; i < table.size(); ++i)
        points.append(QPoint(i, static_cast<uchar>(table.at(i))));
    m_curve->setSamples(points);
    m_plot->replot();
}
