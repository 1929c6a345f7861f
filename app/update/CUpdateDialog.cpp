#include "CUpdateDialog.h"

#include "FirmwareUpdateManager.h"
#include "FormFonts.h"
#include "Jobs.h"
#include "Permissions.h"
#include "PlainMessageBox.h"
#include "QkivKivReader.h"
#include "QkivProgressDialog.h"
#include "ui_CUpdateDialog.h"

using namespace QkivGlobal;

namespace {

constexpr uint InitSteps = 2;
constexpr int CaptionColumnWidth = 200;
constexpr uint BootloaderFlashMs = 1000;

constexpr std::pair<Permissions::PERMISSION_ID, ApplicationId> UnlockableApplications[] = {
    {Permissions::SHOW_WILDCARD_VORN_MIRTEL_FIRMWARE_FILES, APP_VORN_MIRTEL},
    {Permissions::SHOW_WILDCARD_VORN_QUARVEL_FIRMWARE_FILES, APP_VORN_QUARVEL_DIAG},
    {Permissions::SHOW_WILDCARD_VORN_FEMTOR_FIRMWARE_FILES, APP_VORN_FEMTOR},
    {Permissions::SHOW_WILDCARD_VORN_I2C_BRIDGE_FIRMWARE_FILES, APP_VORN_I2C_BRIDGE},
    {Permissions::SHOW_WILDCARD_VORN_HID_KEYBOARD_FIRMWARE_FILES, APP_VORN_HID_KEYBOARD},
    {Permissions::SHOW_WILDCARD_VORN_PLOVAR_FIRMWARE_FILES, APP_VORN_PLOVAR},
    {Permissions::SHOW_WILDCARD_VORN_KRESTO_RUSSIA_FIRMWARE_FILES, APP_VORN_KRESTO_RUSSIA},
};

/// The types whose firmware the user may put on a reader of this type.
QSet<quint32> permittedTypes(quint32 readerType)
{
    if (Permissions::d->showWildcardAllFirmwareFiles())
        return {readerTypeWithApplication(readerType, APP_WILDCARD)};

    QSet<quint32> types{readerType};
    for (const auto& [permission, application] : UnlockableApplications) {
        if (isVORN(readerType) && Permissions::d->has(permission)) {
            types << readerTypeWithApplication(readerType, application)
                  << readerTypeWithApplication(readerType, APP_STANDARD);
        }
    }
    return types;
}

} // namespace

CUpdateDialog::CUpdateDialog(FirmwareUpdateManager* manager, QWidget* parent)
    : QDialog(parent)
    , QkivTraceModule("CUpdateDialog")
    , m_ui(std::make_unique<Ui_CUpdateDialogClass>())
    , m_manager(manager)
{
    trc(1, "Starting...");
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    connect(m_ui->pB_update, &QPushButton::clicked, this, &CUpdateDialog::updateReader);
    connect(m_ui->pB_switch2Firmware, &QPushButton::clicked, this, &CUpdateDialog::switch2Firmware);
    connect(m_ui->pB_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->updateInfoWidget->hide();

    QTableWidget* table = m_ui->readerInfoTable;
    const QStringList captions = {tr("Reader Serial"), tr("Reader Type"), tr("Hardware Revision"),
                                  tr("Current Software Revision")};
    QFont bold = table->font();
    bold.setBold(true);
    for (int row = 0; row < captions.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(captions[row]));
        table->item(row, 0)->setFont(bold);
    }
    table->resizeColumnToContents(0);
    table->setColumnWidth(0, std::max(CaptionColumnWidth, table->columnWidth(0)));
}

CUpdateDialog::~CUpdateDialog() = default;

int CUpdateDialog::exec(QkivReaderInterface* reader)
{
    if (reader->currentSystem() == SYSTEM_FIRMWARE)
        return Accepted;
    m_run.begin(reader);
    prepare(m_run.reader<QkivKivReader>());
    return m_run.exec(this);
}

void CUpdateDialog::done(int result)
{
    if (m_running)
        return;
    m_controller.reset();
    QDialog::done(result);
}

void CUpdateDialog::prepare(QkivKivReader* reader)
{
    // All that needs the reader comes first, because showing the progress may process events.
    m_target = {reader->readerId(),         reader->deviceType(),        reader->deviceName(),
                reader->readerCaps(),       reader->readerTypeExact(),   reader->hardwareRevision(),
                reader->softwareRevision(), reader->bootloaderRevision()};
    loadReaderInformation(*reader);
    m_controller = std::make_unique<QkivKivUpdateController>(reader, this);
    connect(m_controller.get(), &QkivKivUpdateController::progressChanged, this, &CUpdateDialog::setProgress);

    QkivProgressDialog progress(tr("Initializing update dialog..."), InitSteps, parentWidget());
    progress.show();
    m_ui->pB_update->setEnabled(true);
    setRunning(false);

    const bool mayUpdateBootloader = Permissions::d->readerUpdateBootloader();
    const int bootloaderTab = m_ui->tabWidget->indexOf(m_ui->bootloaderTab);
    m_ui->tabWidget->setTabEnabled(bootloaderTab, mayUpdateBootloader);
    m_ui->tabWidget->setTabText(bootloaderTab, mayUpdateBootloader ? tr("Bootloader") : QString());
    m_ui->tabWidget->setCurrentWidget(m_ui->productiveTab);
    progress.increasePorgressBar();

    loadFirmwareRepository();
    loadTestFirmwareRepository();
    loadBootloaderRepository();
    m_ui->firmwareRepository->setFocus();
    progress.increasePorgressBar();
    progress.hide();
}

void CUpdateDialog::loadReaderInformation(const QkivReaderInterface& reader)
{
    const QStringList values = {reader.serialNumber(), reader.readerTypeExactString(), reader.hardwareRevisionString(),
                                reader.softwareRevisionString()};
    for (int row = 0; row < values.size(); ++row)
        m_ui->readerInfoTable->setItem(row, 1, new QTableWidgetItem(values[row]));

    QAbstractItemView* table = m_ui->readerInfoTable;
    const int width = m_ui->readerInfoTable->columnWidth(0) + table->sizeHintForColumn(1) + 2 * table->frameWidth();
    table->setMinimumWidth(std::max(table->minimumWidth(), width));
}

void CUpdateDialog::loadFirmwareRepository()
{
    m_ui->updateInfoWidget->hide();
    fillFirmwareTree(m_ui->firmwareRepository, m_manager->getAvailableSoftwareRevisions(
                                                   permittedTypes(m_target.readerType), m_target.hardwareRevision));
}

void CUpdateDialog::loadTestFirmwareRepository()
{
    fillFirmwareTree(m_ui->testFirmwareRepository, m_manager->getAvailableTestSoftwareRevisions(
                                                       permittedTypes(m_target.readerType), m_target.hardwareRevision));
}

void CUpdateDialog::loadBootloaderRepository()
{
    const ImagesByReaderType images = m_manager->getAvailableBootloaderRevisions(
        m_target.readerType, m_target.hardwareRevision, Permissions::d->showWildcardAllFirmwareFiles());
    m_ui->bootloaderRepository->fill(images, {m_target.readerType, m_target.bootloaderRevision},
                                     {tr("Bootoader Revisions"), bootloaderRevisionToString, false});
}

void CUpdateDialog::fillFirmwareTree(ImageTreeWidget* tree, const ImagesByReaderType& images)
{
    tree->fill(images, {m_target.readerType, m_target.softwareRevision},
               {tr("Software Revisions"), softwareRevisionToString, Permissions::d->showWildcardAllFirmwareFiles()});
    for (const ImagesByRevision& revisions : images) {
        if (!revisions.isEmpty() && revisions.lastKey() > m_target.softwareRevision)
            m_ui->updateInfoWidget->show();
    }
}

// A second click arrives while the first is still in here.
void CUpdateDialog::updateReader()
{
    if (m_running) {
        m_controller->stopCurrentUpdate();
        return;
    }

    trc(2, "Starting Reader Update...");
    const auto* tree = m_ui->tabWidget->currentWidget()->findChild<ImageTreeWidget*>();
    const bool isBootloader = tree == m_ui->bootloaderRepository;
    const auto image = tree->selectedImage();
    if (!image)
        inform(tr("No firmware selected."));
    else if (!isBootloader || confirmBootloaderUpdate())
        finishUpload(upload(*image, isBootloader), isBootloader);
}

bool CUpdateDialog::confirmBootloaderUpdate()
{
    const auto answer = PlainMessageBox::warning(
        this, windowTitle(),
        tr("CAUTION:\n\nDo not disconnect the reader from power while and after update.\nOtherwise the reader "
           "firmware can be corrupted."),
        QMessageBox::Ok | QMessageBox::Cancel);
    // Losing the reader closes the dialog, even behind this box.
    return answer == QMessageBox::Ok && m_controller;
}

QkivKivUpdateController::Result CUpdateDialog::upload(const ImageTreeWidget::Image& image, bool isBootloader)
{
    const QFileInfo file =
        m_manager->getImageFile(image.readerType, m_target.hardwareRevision, image.revision, isBootloader);
    setRunning(true);
    const auto result =
        isBootloader ? m_controller->updateReader(m_target.hardwareRevision, NoRevision, m_target.readerType, file)
                     : m_controller->updateReader(file);
    setRunning(false);
    return result;
}

void CUpdateDialog::finishUpload(QkivKivUpdateController::Result result, bool isBootloader)
{
    switch (result) {
    case QkivKivUpdateController::Succeeded:
        tryAccept(isBootloader);
        return inform(tr("Update successful."));
    case QkivKivUpdateController::Failed:
        if (m_run.isLost())
            m_run.tellClosing(this);
        tryAccept(false);
        return inform(tr("Update failed!"));
    case QkivKivUpdateController::FileNotOpened:
        return inform(tr("Could not open the firmware file."));
    case QkivKivUpdateController::InvalidHeader:
    case QkivKivUpdateController::Stopped:
        if (m_run.isLost()) {
            m_run.tellClosing(this);
            reject();
        }
        return;
    }
}

void CUpdateDialog::setRunning(bool running)
{
    m_running = running;
    m_ui->pB_update->setText(running ? tr("Stop Update") : tr("Start Update"));
    m_ui->pB_switch2Firmware->setEnabled(!running);
    m_ui->pB_cancel->setEnabled(!running);
    m_ui->proB_progress->setVisible(running);
    setProgress(0, 1);
}

void CUpdateDialog::setProgress(int cur, int max)
{
    m_ui->proB_progress->setValue(cur);
    m_ui->proB_progress->setMaximum(max);
}

void CUpdateDialog::tryAccept(bool isBootloader)
{
    m_run.endAndDestroyReader();
    if (isBootloader) {
        Jobs::request(this, Jobs::waitForSpecifiedTimeWithDialog(tr("Do not disconnect the reader from power!"),
                                                                 BootloaderFlashMs, parentWidget()));
    }
    const auto reattach =
        isBootloader ? Jobs::switchReaderSystemWithoutCommandAndShowSettings : Jobs::switchReaderSystemWithoutCommand;
    Jobs::request(this, reattach(m_target.readerId, m_target.deviceType, m_target.deviceName, m_target.readerCaps));
    accept();
}

void CUpdateDialog::switch2Firmware()
{
    m_ui->pB_cancel->setEnabled(false);
    m_ui->pB_update->setEnabled(false);
    Jobs::request(this, Jobs::switchReaderToFirmware(m_target.readerId));
    accept();
}

void CUpdateDialog::inform(const QString& text)
{
    PlainMessageBox::information(this, windowTitle(), text);
}
