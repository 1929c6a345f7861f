#pragma once

#include "ConfigDialog.h"
#include "QkivGen2Tag.h"
#include "QkivReaderInterface.h"
#include "TagTabWidget.h"

class MeasurementRun;
class QAbstractButton;
class QProgressBar;

/// A page that measures one Gen2 tag in a run which its Start button begins and ends.
class TagMeasurementPage : public TagTabWidget, public ConfigDialog
{
    Q_OBJECT

public:
    bool init(QkivReaderInterface* reader, QkivTagInterface* tag) override;
    /// Ends a run as Stop does, but the run makes no further reader call.
    void deinit() override;

protected:
    TagMeasurementPage(const QString& name, QTextEdit* infoEdit, QWidget* parent);

    /// Call once, when the form is built. The inputs are locked during a run.
    void setUpRun(QAbstractButton* startButton, QProgressBar* progressBar, const QList<QWidget*>& inputs);
    /// Sets the page up for a new reader and tag.
    virtual void prepare() = 0;
    /// Checks the inputs and carries out one run.
    virtual void measure() = 0;

    MeasurementRun& run() const { return *m_run; }
    /// May turn false whenever events are processed.
    bool isBound() const { return m_reader && m_tag; }
    bool keepRunning() const;
    QkivReaderInterface* reader() const { return m_reader; }
    QkivGen2Tag* tag() const { return m_tag; }
    /// How the name of an exported file begins.
    QString exportPrefix(const QString& measurement) const;

private:
    void startRun();

    MeasurementRun* m_run = nullptr;
    // From the checks to the end of the run, since the message box of a check lets a second start in.
    bool m_measuring = false;
    QPointer<QkivReaderInterface> m_reader;
    QPointer<QkivGen2Tag> m_tag;
};
