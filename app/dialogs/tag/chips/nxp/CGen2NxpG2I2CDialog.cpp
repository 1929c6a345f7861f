#include "CGen2NxpG2I2CDialog.h"

#include "LabelColours.h"
#include "NxpConfigBits.h"
#include "PlainMessageBox.h"
#include "PollControl.h"
#include "QkivByteReader.h"
#include "QkivKivVornReader.h"
#include "ui_CGen2NxpG2I2CDialog.h"

#include <QStandardItemModel>
#include <QTime>

#include <utility>

using namespace QkivGlobal;

namespace {

// Word addresses in the EPC bank.
constexpr ushort DownloadRegisterAddress = 0x1F;
constexpr ushort ConfigWordAddress = 0x20;

constexpr ushort DownloadIndicator = 0x8000;
constexpr int BitsPerByte = 8;

constexpr char TimeFormat[] = "hh:mm:ss.zzz";
constexpr int MaxHistoryRows = 250;
constexpr int HistoryRowsDropped = 50;

} // namespace

CGen2NxpG2I2CDialog::CGen2NxpG2I2CDialog(QWidget* parent)
    : ChipDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2NxpG2I2CDialogClass>())
    , m_history(new QStandardItemModel(this))
{
    setUpForm(*m_ui);
    clearHistory();
    m_ui->readHistoryTableView->setModel(m_history);
    // One place more makes room for the cell's margins.
    m_ui->readHistoryTableView->setColumnWidth(0, fontMetrics().horizontalAdvance('0') * (qstrlen(TimeFormat) + 1));

    m_poll = new PollControl(m_ui->startReadButton, this);
    m_poll->setCaptions(tr("Start Read"), tr("Stop"));
    m_poll->setInputs({m_ui->settingsBox});
    connect(m_poll, &PollControl::startRequested, this, &CGen2NxpG2I2CDialog::runI2CTest, Qt::QueuedConnection);
    connect(m_poll, &PollControl::shot, this, &CGen2NxpG2I2CDialog::runPass);
    connect(m_poll, &PollControl::finished, this, &CGen2NxpG2I2CDialog::endRun);
}

CGen2NxpG2I2CDialog::~CGen2NxpG2I2CDialog() = default;

bool CGen2NxpG2I2CDialog::prepare()
{
    resetBitMask();
    m_ui->accessPasswordEdit->reset();
    return reader() != nullptr;
}

QkivKivVornReader* CGen2NxpG2I2CDialog::reader() const
{
    return qobject_cast<QkivKivVornReader*>(tag()->readerInterface());
}

CGen2NxpG2I2CDialog::ReadMode CGen2NxpG2I2CDialog::mode() const
{
    return static_cast<ReadMode>(m_ui->modeComboBox->currentIndex());
}

void CGen2NxpG2I2CDialog::runI2CTest()
{
    // The click was queued: another one, or the closing, may have come first.
    if (m_poll->isRunning() || !isVisible())
        return;
    const auto password = m_ui->accessPasswordEdit->passwordOrReport(QObject::tr(NxpConfig::InvalidPasswordText));
    if (!password) {
        PlainMessageBox::critical(this, tr("Error"), tr("The password is not valid!"));
        return;
    }
    m_password = *password;

    m_poll->setCaptions(tr("Start"), tr("Stop"));
    m_poll->begin();
    infoAppend("-- Starting measurement  --");
    clearHistory();
    if (mode() != IdBased)
        switchField(true);
    if (mode() == HandleBasedPower) {
        if (!searchForHandle()) {
            m_poll->end();
            infoSetError("-- Could not get handle --");
            return;
        }
        infoAppend("Got handle");
    }
    m_poll->scheduleShot(0);
}

void CGen2NxpG2I2CDialog::endRun()
{
    constexpr char EndedLine[] = "-- Measurement ended--";
    if (std::exchange(m_passFailed, false))
        infoAppend(EndedLine);
    else
        infoSetOK(EndedLine);
    switchField(false);
}

void CGen2NxpG2I2CDialog::runPass()
{
    m_passFailed = false;
    infoSet("Start ...");
    if (!m_ui->synchOnCheckBox->isChecked() || isDownloadReady())
        readDownloadRegister();
    m_poll->scheduleShot(0);
}

bool CGen2NxpG2I2CDialog::isDownloadReady()
{
    infoAppend("Checking Download bit ...");
    const auto word = readWord(ConfigWordAddress);
    if (!word)
        return false;
    infoAppend("Read ConfigWord " + NxpConfig::hex(*word));
    if (!(*word & DownloadIndicator)) {
        showOK();
        return false;
    }
    infoAppend("Download bit set...");
    return true;
}

void CGen2NxpG2I2CDialog::readDownloadRegister()
{
    infoAppend("Reading Download Register ...");
    const auto value = readWord(DownloadRegisterAddress);
    if (!value)
        return;
    setBitMask(*value);
    infoAppend("Read Download Register ...");
    addToHistory(*value);
    showOK();
}

std::optional<ushort> CGen2NxpG2I2CDialog::readWord(ushort address)
{
    QByteArray data;
    if (readByMode(address, data) == TMI_OK && data.size() >= QkivGen2Tag::WordSize)
        return QkivByteReader(data).u16();

    if (mode() == HandleBasedPower && searchForHandle())
        infoAppend("Retrieved handle...");
    m_passFailed = true;
    showNOK();
    return std::nullopt;
}

TMIResult CGen2NxpG2I2CDialog::readByMode(ushort address, QByteArray& data)
{
    if (mode() != HandleBasedPower)
        return tag()->readFromTag(QkivGen2Tag::BANK_EPC, address, m_password, QkivGen2Tag::WordSize, data);
    if (!reader())
        return TMI_DEVICE_REMOVED;
    return reader()->readFromHandle(m_handle, QkivGen2Tag::BANK_EPC, address, m_password, QkivGen2Tag::WordSize, data);
}

bool CGen2NxpG2I2CDialog::searchForHandle()
{
    const bool found = getTagHandle(m_handle) == TMI_OK;
    if (!found)
        infoSetError("-- Could not get Handle of tag --");
    return found;
}

// A cell is named after its byte, 1 being the high one, and its bit in that byte.
QLabel* CGen2NxpG2I2CDialog::bitCell(int bit) const
{
    return m_ui->tab->findChild<QLabel*>(QString("bit%1%2").arg(bit / BitsPerByte).arg(bit % BitsPerByte));
}

void CGen2NxpG2I2CDialog::resetBitMask()
{
    for (int bit = 0; bit < NxpConfig::BitCount; ++bit)
        LabelColours::setLabel(bitCell(bit), "X", Qt::darkGray);
}

void CGen2NxpG2I2CDialog::setBitMask(ushort value)
{
    for (int bit = 0; bit < NxpConfig::BitCount; ++bit) {
        const bool set = value & (1 << bit);
        LabelColours::setLabel(bitCell(bit), set ? "1" : "0", set ? Qt::blue : Qt::lightGray);
    }
}

void CGen2NxpG2I2CDialog::clearHistory()
{
    m_history->setRowCount(0);
    m_history->setHorizontalHeaderLabels({tr("Time"), tr("Value")});
}

void CGen2NxpG2I2CDialog::addToHistory(ushort value)
{
    m_history->appendRow(
        {new QStandardItem(QTime::currentTime().toString(TimeFormat)), new QStandardItem(NxpConfig::hex(value))});
    if (m_history->rowCount() > MaxHistoryRows)
        m_history->removeRows(0, HistoryRowsDropped);
    m_ui->readHistoryTableView->scrollToBottom();
}
