#include "TagMeasurementPage.h"

#include "MeasurementRun.h"

#include <QScopedValueRollback>

TagMeasurementPage::TagMeasurementPage(const QString& name, QTextEdit* infoEdit, QWidget* parent)
    : TagTabWidget(name, parent)
{
    ConfigDialog::setInfoEdit(infoEdit);
}

void TagMeasurementPage::setUpRun(QAbstractButton* startButton, QProgressBar* progressBar,
                                  const QList<QWidget*>& inputs)
{
    m_run = new MeasurementRun(this, startButton, progressBar);
    m_run->setInputs(inputs);
    connect(m_run, &RunControl::startRequested, this, &TagMeasurementPage::startRun, Qt::QueuedConnection);
}

bool TagMeasurementPage::init(QkivReaderInterface* reader, QkivTagInterface* tag)
{
    m_reader = reader;
    m_tag = qobject_cast<QkivGen2Tag*>(tag);
    if (!isBound())
        return false;
    prepare();
    return true;
}

void TagMeasurementPage::deinit()
{
    m_run->requestStop();
    m_reader.clear();
    m_tag.clear();
}

bool TagMeasurementPage::keepRunning() const
{
    return isBound() && m_run->keepRunning();
}

QString TagMeasurementPage::exportPrefix(const QString& measurement) const
{
    return measurement + '_' + (m_tag ? m_tag->tagId() : QString()) + "_Results_";
}

void TagMeasurementPage::startRun()
{
    if (!isBound() || m_measuring)
        return;
    const QScopedValueRollback<bool> measuring(m_measuring, true);
    measure();
}
