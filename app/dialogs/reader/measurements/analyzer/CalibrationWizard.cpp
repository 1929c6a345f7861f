/*
 * Leads the user through seven pages: an instruction and a measuring page each for load, short and
 * open, then a closing page with the save box. calibrate stores the caller's sweep and runs the
 * dialog; from there page changes drive the work, as wizardPageChanged starts measure on the odd
 * ids and measure moves on by itself. The readings gathered per standard become error terms only
 * after the user has finished.
 */
#include "CalibrationWizard.h"

#include "PlainMessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

struct Instruction
{
    const char* subTitle;
    const char* text;
    const char* picture;
};

// Indexed by Standard, so the rows must keep the order of that enumeration.
constexpr Instruction Instructions[] = {
    {"Measure Load", "Measure the reflected power with a terminating resistor.", ":/pictures/networkAnalyzer/load"},
    {"Measure Short", "Measure the reflected power with a short circuit.", ":/pictures/networkAnalyzer/short"},
    {"Measure Open", "Measure the reflected power with nothing connected.", ":/pictures/networkAnalyzer/open"},
};

constexpr int PagesPerStandard = 2; // its instruction and its measuring

} // namespace

CalibrationWizard::CalibrationWizard(QWidget* parent)
    : QWizard(parent)
    , m_saveBox(new QCheckBox("Save"))
{
    setWindowTitle("Calibrate");
    for (int standard = Load; standard < StandardCount; ++standard) {
        const Instruction& instruction = Instructions[standard];
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap(instruction.picture));
        picture->setAlignment(Qt::AlignCenter);
        appendPage(instruction.subTitle, instruction.text, picture);
        m_progressBars[standard] = new QProgressBar;
        appendPage("Measuring", "Measuring", m_progressBars[standard]);
    }
    m_saveBox->setObjectName("saveBox");
    m_saveBox->setChecked(true);
    appendPage("End", "The system is now calibrated and can be used for measuring the antenna.", m_saveBox);

    connect(this, &QWizard::currentIdChanged, this, &CalibrationWizard::wizardPageChanged);
}

void CalibrationWizard::appendPage(const QString& subTitle, const QString& text, QWidget* content)
{
    auto* page = new QWizardPage;
    page->setTitle("Calibrate");
    page->setSubTitle(subTitle);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(text));
    layout->addWidget(content);
    addPage(page);
}

bool CalibrationWizard::calibrate(CALIBRATION& record, Sweep sweep)
{
    m_sweep = std::move(sweep);
    // A second run would otherwise open on the page where the last one ended.
    restart();
    const bool finished = exec() == Accepted;
    m_sweep = nullptr;
    if (finished)
        Calibration::calibrate(m_readings[Load], m_readings[Short], m_readings[Open], record);
    return finished;
}

bool CalibrationWizard::wantsSaving() const
{
    return m_saveBox->isChecked();
}

void CalibrationWizard::wizardPageChanged(int id)
{
    // Restarting a wizard that already shows a page reports -1 before the first page.
    if (id < 0)
        return;
    // Ids count up from 0 in the order of the appendPage calls: id 3 gives standard 1 with
    // remainder 1, so the short is measured, and id 6 gives 3, the closing page.
    const int standard = id / PagesPerStandard;
    if (standard == StandardCount)
        setButtonLayout({Stretch, FinishButton});
    else if (id % PagesPerStandard != 0)
        measure(standard);
    else if (standard == Load)
        setButtonLayout({Stretch, NextButton, CancelButton});
    else
        setButtonLayout({Stretch, BackButton, NextButton, CancelButton});
}

void CalibrationWizard::measure(int standard)
{
    setButtonLayout({});
    // Back from the next instruction lands on this page and measures again, so the earlier
    // readings have to go first.
    m_readings[standard].clear();
    const bool measured = m_sweep(m_readings[standard], m_progressBars[standard]);
    // If the wizard was closed during the sweep, its run is over, and it must neither advance nor
    // report an error.
    if (!isVisible())
        return;
    if (measured)
        return next();
    PlainMessageBox::critical(
        this, "Error", "An error occured while calibrating. Please check your settings and restart the procedure.");
    reject();
}
