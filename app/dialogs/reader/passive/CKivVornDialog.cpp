/*
 * Runs one modal session with a reader: exec binds the reader to the run, prepares the tabs and
 * fills them through refresh, and done writes the form back when the user accepts. Reading and
 * writing are split over controllers that share this form and are called one after the other with
 * a common progress dialog. The methods reach the reader through readerRun, so whatever talks to
 * it has to happen after begin and before end.
 */
#include "CKivVornDialog.h"

#include "CKivVornRfSettings.h"
#include "FirmwareGate.h"
#include "FormFonts.h"
#include "QkivKivVornReader.h"
#include "QkivProgressDialog.h"
#include "VornAntennaSettings.h"
#include "VornApplicationSettings.h"
#include "ui_CKivVornDialog.h"

namespace {

constexpr FirmwareGate GpioGate{Kiv::VornFeature::GpioPage};
constexpr int GpioPinCount = 16;
constexpr uint RebootTimeMs = 2500;

} // namespace

CKivVornDialog::CKivVornDialog(QWidget* parent)
    : ReaderSettingsDialog(parent)
    , m_ui(std::make_unique<Ui_CKivVornDialogClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);

    // The controllers work on the widgets of m_ui, which exist only after setupUi.
    m_applicationSettings = std::make_unique<VornApplicationSettings>(m_ui.get(), this);
    m_antennaSettings = std::make_unique<VornAntennaSettings>(m_ui.get(), this);
    m_rfSettings = std::make_unique<CKivVornRfSettings>(m_ui.get(), this);
    m_ui->gpioTab->setUp(m_ui->infoEdit, {GpioPinCount, true, "OK:  Read GPIO data", "ERR: Read GPIO data"});

    connect(m_ui->okButton, &QPushButton::clicked, this, &CKivVornDialog::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &CKivVornDialog::reject);
    connect(m_ui->refreshButton, &QToolButton::clicked, this, &CKivVornDialog::refresh);
    setUpDeviceButtons({m_ui->storeButton, m_ui->restoreButton, m_ui->rebootButton, m_ui->updateButton},
                       {RebootTimeMs, Rejected});
    connect(&readerRun(), &ReaderRun::ending, m_antennaSettings.get(), &VornAntennaSettings::releaseReader);
}

// Defined here, where the controllers' types are complete, because unique_ptr needs that to delete
// them.
CKivVornDialog::~CKivVornDialog() = default;

int CKivVornDialog::exec(QkivReaderInterface* ph, bool fullFunction)
{
    // The cast gives null both for a null pointer and for a reader of another class.
    auto* vornReader = qobject_cast<QkivKivVornReader*>(ph);
    if (!vornReader)
        return Rejected;

    // Has to come before refresh, which asks the run for the reader.
    readerRun().begin(vornReader);
    prepareFor(vornReader, fullFunction);
    refresh();
    return readerRun().exec(this);
}

void CKivVornDialog::done(int r)
{
    // Returning without QDialog::done keeps the dialog open and the run going, so the user can
    // change the input and try again.
    if (r == Accepted && !writeAll())
        return;
    // Cancelling comes through here as well: the antenna power goes off and the settings are read
    // again while the run still has the reader.
    if (QkivKivVornReader* vornReader = reader()) {
        vornReader->setAntennaPower(false);
        vornReader->readSettings();
    }
    readerRun().end();
    QDialog::done(r);
}

void CKivVornDialog::refresh()
{
    readWithProgress([this](QkivProgressDialog* progress) {
        reader()->setAntennaPower(false);
        progress->increasePorgressBar();
        return readSettingsFromReader(progress);
    });
}

bool CKivVornDialog::writeAll()
{
    clearInfo();
    // The masks are checked before anything is sent, so an invalid one cannot leave the settings
    // half written.
    if (!m_rfSettings->canReadAntennaSpec()) {
        showNOK();
        return false;
    }
    return writeWithProgress([this](QkivProgressDialog* progress) { return writeSettingsToReader(progress); });
}

bool CKivVornDialog::prepareToStore()
{
    return writeAll();
}

void CKivVornDialog::factorySettingsRestored()
{
    refresh();
}

void CKivVornDialog::prepareFor(QkivKivVornReader* vornReader, bool fullFunction)
{
    clearInfo();
    m_ui->moduleLabel->setText(vornReader->readerModuleString());
    offerDeviceActions(*vornReader, fullFunction);

    m_applicationSettings->begin(vornReader);
    m_antennaSettings->begin(vornReader);
    m_rfSettings->forgetSettings();
    m_ui->gpioTab->setReader(vornReader);
    GpioGate.apply(*vornReader, {m_ui->gpioTab});
}

bool CKivVornDialog::readSettingsFromReader(QkivProgressDialog* progress)
{
    // Combining the results with &= still makes the later calls after a failure, so one unreadable
    // section does not keep the others from being read.
    bool ok = m_applicationSettings->readSettingsFromReader(progress);
    progress->increasePorgressBar();
    // A reader that the gate does not admit skips this without counting as a failure, and the
    // progress advances all the same.
    if (GpioGate.admits(*reader()))
        ok &= m_ui->gpioTab->readGPIOInfos();
    progress->increasePorgressBar();
    ok &= m_antennaSettings->readAntennaSequence();
    progress->increasePorgressBar();
    ok &= m_rfSettings->init(reader(), progress);
    return ok;
}

bool CKivVornDialog::writeSettingsToReader(QkivProgressDialog* progress)
{
    // The GPIO tab is read with the other settings but takes no part in writing.
    bool ok = m_applicationSettings->writeSettingsToReader(progress);
    ok &= m_antennaSettings->setAntennaSequence();
    progress->increasePorgressBar();
    ok &= m_rfSettings->writeSettingsToReader(progress);
    return ok;
}

QkivKivVornReader* CKivVornDialog::reader() const
{
    return readerRun().reader<QkivKivVornReader>();
}
