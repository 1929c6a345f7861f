/*
 * Runs the poll behind the temperature demos. PollControl asks for a start, startPoll() checks the
 * password, switches the field on and schedules the first shot, and each shot calls readData(),
 * which schedules the next. A reading needs a tag handle: ensureHandle() fetches one while
 * m_handle is empty, and takeReading() empties it after a failure. When the poll finishes, the
 * field goes off again.
 */
#include "TemperatureDialog.h"

#include "PollControl.h"
#include "TemperaturePlot.h"
#include "ui_TemperatureDialog.h"

#include <QElapsedTimer>

namespace {

constexpr int NewSampleIndex = 0;

} // namespace

TemperatureDialog::TemperatureDialog(const Chip& chip, QWidget* parent)
    : ChipDialog(parent)
    , m_ui(std::make_unique<Ui_TemperatureDialogClass>())
    , m_plot(new TemperaturePlot(this))
{
    setUpForm(*m_ui);
    setWindowTitle(chip.windowTitle);
    m_ui->headingLabel->setText(chip.heading);
    m_ui->chipPictureLabel->setPixmap(QPixmap(chip.picture));
    m_ui->sampleLabel->setVisible(chip.keepsLastSample);
    m_ui->sampleSettingsComboBox->setVisible(chip.keepsLastSample);
    m_ui->plot->addWidget(m_plot);

    m_poll = new PollControl(m_ui->readButton, this);
    m_poll->setInputs({m_ui->settingsGroupBox});
    connect(m_poll, &PollControl::startRequested, this, &TemperatureDialog::startPoll);
    connect(m_poll, &PollControl::shot, this, &TemperatureDialog::readData);
    connect(m_poll, &PollControl::finished, this, [this] { switchField(false); });
}

// Defined here because the unique_ptr can delete the form class only where that class is complete.
TemperatureDialog::~TemperatureDialog() = default;

bool TemperatureDialog::wantsNewSample() const
{
    return m_ui->sampleSettingsComboBox->currentIndex() == NewSampleIndex;
}

bool TemperatureDialog::prepare()
{
    m_ui->accessPasswordEdit->reset();
    m_plot->clearData();
    return true;
}

void TemperatureDialog::startPoll()
{
    m_plot->clearData();
    const auto password = m_ui->accessPasswordEdit->password();
    // Nothing has been started yet, so an invalid password leaves the poll and the field off.
    if (!password) {
        infoAppendError("Password is not valid");
        return;
    }
    m_password = *password;
    m_handle.clear();
    m_poll->begin();
    switchField(true);
    m_poll->scheduleShot(m_ui->intervallSpinBox->value());
}

void TemperatureDialog::readData()
{
    const bool succeeded = ensureHandle() && takeReading();
    // After a failure the next shot comes without delay; otherwise the interval is counted from
    // the end of this reading.
    m_poll->scheduleShot(succeeded ? m_ui->intervallSpinBox->value() : 0);
}

bool TemperatureDialog::ensureHandle()
{
    if (!m_handle.isEmpty() || getTagHandle(m_handle) == QkivGlobal::TMI_OK)
        return true;
    infoAppendError("Could not get handle from tag");
    return false;
}

bool TemperatureDialog::takeReading()
{
    QElapsedTimer stopwatch;
    // Times the sensor read alone; fetching a handle is not included.
    stopwatch.start();
    const auto celsius = readTemperature(m_handle, m_password);
    if (!celsius) {
        infoAppendError("Could not get data from tag ... Getting new handle");
        m_handle.clear();
        return false;
    }
    infoAppend(QString("Got temperature: %1°C after %2ms").arg(*celsius).arg(stopwatch.elapsed()));
    showOK();
    m_plot->addReading(*celsius);
    return true;
}
