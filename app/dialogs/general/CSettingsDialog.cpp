#include "CSettingsDialog.h"

#include "FormFonts.h"
#include "Jobs.h"
#include "Permissions.h"
#include "PlainMessageBox.h"
#include "QkivReaderInterface.h"
#include "Settings.h"
#include "SoundManager.h"
#include "ui_CSettingsDialog.h"

#include <QTimer>

namespace {

/// Clamps before the conversion to int, which would make a huge value negative.
template <typename Control>
void showClamped(Control* control, quint32 value)
{
    control->setValue(static_cast<int>(qMin<qint64>(value, control->maximum())));
}

} // namespace

CSettingsDialog::CSettingsDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CSettingsDialogClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    m_ui->traceGroupBox->hide();
    m_ui->readerGroupBox->hide();
    connect(m_ui->refreshRateHorizontalSlider, &QSlider::valueChanged, this,
            &CSettingsDialog::refreshRateSliderChanged);
    connect(m_ui->okButton, &QPushButton::clicked, this, &CSettingsDialog::tryAccept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    QTimer::singleShot(0, this, &CSettingsDialog::shrink);
}

CSettingsDialog::~CSettingsDialog() = default;

int CSettingsDialog::exec()
{
    showSettings();
    showUnlockedOptions();
    return QDialog::exec();
}

void CSettingsDialog::tryAccept()
{
    if (m_ui->outOfRangeSpinBox->value() < m_ui->inactiveSpinBox->value() ||
        m_ui->deleteSpinBox->value() < m_ui->outOfRangeSpinBox->value()) {
        PlainMessageBox::critical(this, tr("Error"), tr("The time settings must be in order."));
        return;
    }
    applySettings();
    applyUnlockedOptions();
    accept();
}

void CSettingsDialog::shrink()
{
    resize(0, 0);
}

void CSettingsDialog::refreshRateSliderChanged(int val)
{
    m_ui->refreshRateLabel->setText(QString::number(val) + tr(" msecs"));
}

void CSettingsDialog::showSettings()
{
    const Settings& settings = *Settings::d;
    showClamped(m_ui->refreshRateHorizontalSlider, settings.refreshRate());
    refreshRateSliderChanged(m_ui->refreshRateHorizontalSlider->value());
    m_ui->attachReaderAutomaticallyCheckBox->setChecked(settings.attachReaderAutomatically());
    m_ui->tryParseTagIdsCheckBox->setChecked(settings.parseTagIds());
    m_ui->useTtlCheckBox->setChecked(settings.ttlOn());
    showClamped(m_ui->inactiveSpinBox, settings.ttlInactive());
    showClamped(m_ui->outOfRangeSpinBox, settings.ttlOutOfRange());
    showClamped(m_ui->deleteSpinBox, settings.ttlDelete());
    m_ui->useMultiplexBox->setChecked(settings.multiplexOn());
    showClamped(m_ui->multiplexReadTimeBox, settings.multiplexTime());
    m_ui->tagReadBeepBox->setChecked(settings.readBeepOn());

    QComboBox* sounds = m_ui->tagReadBeepTypeComboBox;
    sounds->clear();
    sounds->addItems(SoundManager::d->playlist());
    sounds->setCurrentIndex(static_cast<int>(qMin<qint64>(settings.readBeepType(), sounds->count() - 1)));
    showClamped(m_ui->tagReadBeepParallelBox, settings.readBeepParallel());
}

void CSettingsDialog::showUnlockedOptions()
{
    if (Permissions::d->traceEnabled()) {
        m_ui->traceGroupBox->show();
        m_ui->traceBox->setChecked(Settings::d->traceOn());
        m_ui->traceLevelBox->setValue(Settings::d->traceLevel());
    }
    if (Permissions::d->readerEngineering()) {
        m_ui->readerGroupBox->show();
        m_ui->heartbeatMultiplierBox->setValue(QkivReaderInterface::_heartBeatMultiplier);
    }
}

void CSettingsDialog::applySettings()
{
    Settings& settings = *Settings::d;
    settings.setRefreshRate(m_ui->refreshRateHorizontalSlider->value());
    settings.setAttachReaderAutomatically(m_ui->attachReaderAutomaticallyCheckBox->isChecked());
    settings.setParseTagIds(m_ui->tryParseTagIdsCheckBox->isChecked());
    settings.setTtlOn(m_ui->useTtlCheckBox->isChecked());
    settings.setTtlInactive(m_ui->inactiveSpinBox->value());
    settings.setTtlOutOfRange(m_ui->outOfRangeSpinBox->value());
    settings.setTtlDelete(m_ui->deleteSpinBox->value());
    settings.setMultiplexOn(m_ui->useMultiplexBox->isChecked());
    settings.setMultiplexTime(m_ui->multiplexReadTimeBox->value());
    settings.setReadBeep(m_ui->tagReadBeepBox->isChecked());
    settings.setReadBeepType(m_ui->tagReadBeepTypeComboBox->currentIndex());
    settings.setReadBeepParallel(m_ui->tagReadBeepParallelBox->value());
    settings.storeSettings();
}

void CSettingsDialog::applyUnlockedOptions()
{
    if (Permissions::d->traceEnabled()) {
        const bool on = m_ui->traceBox->isChecked();
        const int level = m_ui->traceLevelBox->value();
        Jobs::request(this, Jobs::showHideTraceWindow(on, level));
        Settings::d->setTraceOn(on);
        Settings::d->setTraceLevel(level);
    }
    if (Permissions::d->readerEngineering())
        QkivReaderInterface::_heartBeatMultiplier = m_ui->heartbeatMultiplierBox->value();
}
