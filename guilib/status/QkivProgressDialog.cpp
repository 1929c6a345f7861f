#include "QkivProgressDialog.h"

#include "ui_QkivProgressDialog.h"

namespace {

constexpr int BusyMaximum = 100;
constexpr int BusyStep = 2;
constexpr int SelfIncrementIntervalMs = 25;

} // namespace

QkivProgressDialog::QkivProgressDialog(QkivGlobal::ProgressBarMode mode, QWidget* parent)
    : QkivProgressDialog(QString(), mode, parent)
{
}

QkivProgressDialog::QkivProgressDialog(const QString& text, QkivGlobal::ProgressBarMode mode, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_QkivProgressDialogClass>())
    , m_mode(mode)
{
    m_ui->setupUi(this);
    m_ui->label->setText(text);
    m_ui->stopToolButton->hide();

    const bool busy = mode == QkivGlobal::ProgressBarBusy;
    m_ui->progressBar->setMaximum(busy ? BusyMaximum : 1);
    m_ui->progressBar->setTextVisible(!busy);

    m_timer.setInterval(SelfIncrementIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &QkivProgressDialog::doSelfIncrement);
    connect(m_ui->stopToolButton, &QToolButton::clicked, this, &QkivProgressDialog::stopButtonClicked);
}

QkivProgressDialog::QkivProgressDialog(const QString& text, uint steps, QWidget* parent)
    : QkivProgressDialog(text, QkivGlobal::ProgressBarSteps, parent)
{
    setMaximum(static_cast<int>(steps));
}

QkivProgressDialog::~QkivProgressDialog()
{
    hide();
}

void QkivProgressDialog::setTitle(const QString& title)
{
    setWindowTitle(title);
    repaint();
}

QString QkivProgressDialog::text() const
{
    return m_ui->label->text();
}

void QkivProgressDialog::setText(const QString& text)
{
    m_ui->label->setText(text);
    repaint();
}

int QkivProgressDialog::maxmimum() const
{
    return m_ui->progressBar->maximum();
}

void QkivProgressDialog::setMaximum(int maximum)
{
    m_ui->progressBar->setMaximum(maximum);
    repaint();
}

void QkivProgressDialog::setStopable(bool stopable)
{
    m_stopable = stopable;
    m_ui->stopToolButton->setVisible(stopable);
    repaint();
}

void QkivProgressDialog::resetPorgressBar()
{
    m_ui->progressBar->setValue(0);
    repaint();
}

void QkivProgressDialog::increasePorgressBar()
{
    QProgressBar* bar = m_ui->progressBar;
    if (m_mode == QkivGlobal::ProgressBarBusy)
        doSelfIncrement();
    else if (bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
    else
        return;
    repaint();
}

void QkivProgressDialog::progressChanged(int steps, int overall)
{
    m_ui->progressBar->setInvertedAppearance(false);
    m_ui->progressBar->setMaximum(overall);
    m_ui->progressBar->setValue(steps);
}

void QkivProgressDialog::setVisible(bool visible)
{
    if (visible) {
        m_ui->progressBar->setValue(0);
        m_ui->progressBar->setInvertedAppearance(false);
        if (m_mode == QkivGlobal::ProgressBarBusy && m_selfIncrement)
            m_timer.start();
    } else {
        m_timer.stop();
    }
    QDialog::setVisible(visible);
}

void QkivProgressDialog::stopButtonClicked()
{
    m_stopped = true;
}

// The inverted appearance doubles as the direction.
void QkivProgressDialog::doSelfIncrement()
{
    QProgressBar* bar = m_ui->progressBar;
    const bool backwards = bar->invertedAppearance();
    bar->setValue(qBound(0, bar->value() + (backwards ? -BusyStep : BusyStep), bar->maximum()));
    if (bar->value() == (backwards ? 0 : bar->maximum()))
        bar->setInvertedAppearance(!backwards);
}
