/*
 * Shows the settings of one reader and writes them group by group. exec() hands the reader to the
 * run, fills the plain fields, reads the rest with a progress display and then enters the dialog's
 * loop. From then on the slots fetch the reader from the run through reader(), which may give
 * null. Most writes go through writeAndReport(), and done() ends the run.
 */
#include "CKivTeskDialog.h"

#include "CKivTeskRfSettings.h"
#include "FirmwareGate.h"
#include "FormFonts.h"
#include "QkivKivTeskReader.h"
#include "QkivProgressDialog.h"
#include "TeskAntennaSequence.h"
#include "ui_CKivTeskDialog.h"

namespace {

// Used twice: prepareFor() applies it to the page and readSettings() asks it before reading, so
// that both go by the same feature.
constexpr FirmwareGate GpioGate{Kiv::TeskFeature::GpioPage};
constexpr int GpioPinCount = 8;
constexpr uint RebootTimeMs = 2000;

} // namespace

CKivTeskDialog::CKivTeskDialog(QWidget* parent)
    : ReaderSettingsDialog(parent)
    , m_ui(std::make_unique<Ui_CKivTeskDialogClass>())
{
    // Has to run first, since the helpers below are given widgets of the form.
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);

    // Works on the form through a plain pointer. Being declared after m_ui, it is destroyed before
    // the form.
    m_rfSettings = std::make_unique<CKivTeskRfSettings>(m_ui.get());
    m_antennaSequence = new TeskAntennaSequence(m_ui->antennaSequenceTableWidget, m_ui->antennaSequenceUpButton,
                                                m_ui->antennaSequenceDownButton, this);
    m_ui->gpioTab->setUp(m_ui->infoEdit,
                         {GpioPinCount, false, "-- Loaded GPIO Info -- ", "-- Could not get GPIO caps --"});

    connect(m_ui->okButton, &QPushButton::clicked, this, &CKivTeskDialog::accept);
    connect(m_ui->setReaderNameButton, &QPushButton::clicked, this, &CKivTeskDialog::setReaderName);
    connect(m_ui->setReaderLocationButton, &QPushButton::clicked, this, &CKivTeskDialog::setReaderLocation);
    connect(m_ui->setSendRSSIButton, &QPushButton::clicked, this, &CKivTeskDialog::setSendRSSI);
    connect(m_ui->sendAcknowledgeCheckBox, &QCheckBox::toggled, this, &CKivTeskDialog::setSendAcknowledge);
    connect(m_ui->setAntennaSequenceButton, &QPushButton::clicked, this, &CKivTeskDialog::setAntennaSequence);
    connect(m_ui->reloadRfSettingsButton, &QPushButton::clicked, this, &CKivTeskDialog::reloadRfSettings);
    connect(m_ui->setRfSettingsButton, &QPushButton::clicked, this, &CKivTeskDialog::writeRfSettings);
    setUpDeviceButtons({m_ui->storeButton, m_ui->restoreButton, m_ui->rebootButton, m_ui->updateButton},
                       {RebootTimeMs, Accepted});
}

CKivTeskDialog::~CKivTeskDialog() = default;

int CKivTeskDialog::exec(QkivReaderInterface* ph)
{
    // Gives null for a null pointer as well as for a reader of another class.
    auto* teskReader = qobject_cast<QkivKivTeskReader*>(ph);
    if (!teskReader)
        return Rejected;

    // Comes before any reading, because readSettings() gets its reader from the run.
    readerRun().begin(teskReader);
    prepareFor(teskReader);
    // The outcome is not tested here, so the dialog goes on to open after a failed read.
    readWithProgress([this](QkivProgressDialog* progress) { return readSettings(progress); });
    return readerRun().exec(this);
}

void CKivTeskDialog::done(int r)
{
    // Needs the reader, so it comes before the run ends.
    if (reader())
        reader()->readSettings();
    readerRun().end();
    QDialog::done(r);
}

void CKivTeskDialog::setReaderName()
{
    const QString name = m_ui->readerNameLineEdit->text();
    writeAndReport([&] { return reader()->setReaderName(name); }, "-- Reader Name set to " + name + " --",
                   "-- Could not set Reader Name to" + name + " --");
}

void CKivTeskDialog::setReaderLocation()
{
    const QString location = m_ui->readerLocationLineEdit->text();
    writeAndReport([&] { return reader()->setReaderLocation(location); },
                   "-- Reader Location set to " + location + " --",
                   "-- Could not set Reader Location to" + location + " --");
}

void CKivTeskDialog::setSendRSSI()
{
    const bool on = m_ui->sendRSSIBox->isChecked();
    const QString word = on ? "On" : "Off";
    writeAndReport([&] { return reader()->setRssiEnabled(on); }, "-- Send RSSI set " + word + " --",
                   "-- Could not turn RSSI " + word + " --");
}

void CKivTeskDialog::setSendAcknowledge(bool on)
{
    if (reader())
        reader()->setAcknowledgeTags(on);
}

// After a failed read the table is empty, and writing that would switch every antenna off.
void CKivTeskDialog::setAntennaSequence()
{
    const StatusAction action = beginAction();
    clearInfo();
    if (m_antennaSequence->isLoaded()) {
        writeAndReport([this] { return reader()->setAntennaSequence(m_antennaSequence->sequence()); },
                       "-- Antenna Sequence set --", "-- Could not set Antenna Sequence --");
    }
    // Reads back in each case. After a refused write the table returns to the reader's own
    // sequence; after an earlier failed load this is a new try, and if it succeeds the next click
    // can write.
    readAntennaSequence();
}

void CKivTeskDialog::reloadRfSettings()
{
    readWithProgress([this](QkivProgressDialog* progress) { return m_rfSettings->readSettingsFromReader(progress); });
}

void CKivTeskDialog::writeRfSettings()
{
    clearInfo();
    writeWithProgress([this](QkivProgressDialog* progress) {
        const bool written = m_rfSettings->writeSettingsToReader(progress);
        // The read stands first so that && cannot skip it: after a failed write the page still
        // shows what the reader holds. Success takes both, so a failed write with a good read
        // gives false.
        return m_rfSettings->readSettingsFromReader(progress) && written;
    });
}

void CKivTeskDialog::prepareFor(QkivKivTeskReader* teskReader)
{
    clearInfo();
    m_ui->moduleLabel->setText(teskReader->readerModuleString());
    m_ui->readerNameLineEdit->setText(teskReader->readerName());
    m_ui->readerLocationLineEdit->setText(teskReader->readerLocation());
    // The box is connected by toggled, so a change here also runs setSendAcknowledge(), which
    // passes the reader the value that just came from it.
    m_ui->sendAcknowledgeCheckBox->setChecked(teskReader->acknowledgeTags());
    offerDeviceActions(*teskReader, true);
    // With a single antenna there is no order to choose.
    m_ui->antennaTab->setEnabled(teskReader->antennaCount() > 1);
    // readGPIOInfos() takes no argument, so the page must have its reader before readSettings()
    // runs.
    m_ui->gpioTab->setReader(teskReader);
    GpioGate.apply(*teskReader, {m_ui->gpioTab});
}

bool CKivTeskDialog::readSettings(QkivProgressDialog* progress)
{
    // A failure leaves the box as it was and does not count in the result.
    if (bool on = false; reader()->rssiEnabled(on) == QkivGlobal::RES_OK)
        m_ui->sendRSSIBox->setChecked(on);
    progress->increasePorgressBar();
    // A reader that the gate does not admit skips the GPIO read and counts as ok.
    bool ok = !GpioGate.admits(*reader()) || m_ui->gpioTab->readGPIOInfos();
    progress->increasePorgressBar();
    // Unlike &&, &= evaluates its right side even when ok is already false, so one failed group
    // does not keep the later ones from being read.
    ok &= readAntennaSequence();
    progress->increasePorgressBar();
    clearInfo(); // of all that came before the RF report, only failures stay
    ok &= m_rfSettings->init(reader(), progress);
    return ok;
}

bool CKivTeskDialog::readAntennaSequence()
{
    if (m_antennaSequence->load(reader()))
        return true;
    infoSetError("-- Could not read Antenna Sequence  --");
    return false;
}

void CKivTeskDialog::writeAndReport(const std::function<QkivGlobal::Result()>& write, const QString& success,
                                    const QString& failure)
{
    // The write runs only after this test and before the method returns, so the callers' lambdas
    // can use reader() unchecked and capture locals by reference.
    if (!reader())
        return;
    clearInfo();
    if (infoAppendResult(write(), success, failure))
        showOK();
}

QkivKivTeskReader* CKivTeskDialog::reader() const
{
    // Fetched anew for each use and not kept in a member, so the run stays the one place that
    // knows whether there is a reader.
    return readerRun().reader<QkivKivTeskReader>();
}
