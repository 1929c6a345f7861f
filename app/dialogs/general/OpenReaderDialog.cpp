#include "OpenReaderDialog.h"

#include "Cache.h"
#include "FormFonts.h"
#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "QkivUsbIdentity.h"
#include "SerialPortSettingsDialog.h"
#include "ui_OpenReaderDialog.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

constexpr char AddressesKey[] = "Open - TCP - IpCache";
constexpr char ShowAllKey[] = "Open - Serial - ShowAll";
constexpr char LastTabKey[] = "Open - LastUsedTab";
constexpr char DefaultAddress[] = "192.168.0.100:52460";

constexpr int OctetCount = 4;
constexpr int HighestOctet = 255;
constexpr int HighestPort = 65535;
constexpr int ProgressIntervalMs = 100;
/// The most of the screen's width that a list of devices takes.
constexpr int ListScreenPercent = 60;
constexpr QPoint PopupOffset(3, 3);

using Device = QkivReaderDeviceInformation;

QStringList cachedAddresses()
{
    return Cache::d.value(AddressesKey).toStringList();
}

QString joinAddress(const QStringList& fields)
{
    return fields.mid(0, OctetCount).join('.') + ':' + fields.last();
}

bool isUsbReader(const Device& device)
{
    const auto port = device.data.value<QSerialPortInfo>();
    return port.vendorIdentifier() == QkivUsbIdentity::VendorId &&
           port.productIdentifier() == QkivUsbIdentity::ProductId;
}

void fillList(QListWidget* list, const QList<Device>& devices, QString Device::*text)
{
    list->clear();
    for (const Device& device : devices) {
        auto* item = new QListWidgetItem(device.*text, list);
        item->setData(Qt::UserRole, QVariant::fromValue(device));
    }
    // A path is told apart by its end, so the list grows with its entries, up to the screen's width.
    const int entries =
        list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(qMin(entries, list->screen()->availableGeometry().width() * ListScreenPercent / 100));
    list->setCurrentRow(0);
}

Device deviceOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).value<Device>();
}

} // namespace

OpenReaderDialog::OpenReaderDialog(QkivReaderManager* manager, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_OpenReaderDialogClass>())
    , m_serialSettings(new SerialPortSettingsDialog(this))
    , m_readerManager(manager)
    , m_progressTimer(new QTimer(this))
    , m_ipListMenu(new QMenu("Tag Context Menu", this))
    , m_deleteIpAction(new QAction(QIcon(QkivGlobal::getButtonIconResourcePath("clear")), "Delete", this))
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setFocusPolicy(Qt::StrongFocus);
    m_ui->progressBar->hide();
    m_ui->customPortSpinBox->hide(); // ports have paths here, not numbers
    m_ui->showAllSerialBox->setChecked(true);
    m_ui->ipListWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    m_ipListMenu->addAction(m_deleteIpAction);
    m_progressTimer->setInterval(ProgressIntervalMs);
    connectWidgets();
}

OpenReaderDialog::~OpenReaderDialog() = default;

void OpenReaderDialog::connectWidgets()
{
    connect(m_readerManager, &QkivReaderManager::deviceListsChanged, this, &OpenReaderDialog::reloadDeviceLists);
    connect(m_ui->baudrateToolButton, &QPushButton::clicked, this, &OpenReaderDialog::changeBaud);
    connect(m_ui->showAllSerialBox, &QCheckBox::stateChanged, this, &OpenReaderDialog::reloadSerialList);
    connect(m_ui->ipListWidget, &QListWidget::itemClicked, this, &OpenReaderDialog::ipSelected);
    connect(m_ui->ipListWidget, &QWidget::customContextMenuRequested, this, &OpenReaderDialog::showIpListPopup);
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &OpenReaderDialog::currentTabChanged);
    connect(m_ui->okButton, &QPushButton::clicked, this, &OpenReaderDialog::tryAccept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    for (auto* list : {m_ui->serialPortListWidget, m_ui->ipListWidget, m_ui->bonjourListWidget, m_ui->hidListWidget})
        connect(list, &QListWidget::itemDoubleClicked, this, &OpenReaderDialog::tryAccept);
    connect(m_progressTimer, &QTimer::timeout, this, &OpenReaderDialog::incrementProgress);
    connect(m_deleteIpAction, &QAction::triggered, this, &OpenReaderDialog::deleteIpListEntry);
}

int OpenReaderDialog::exec()
{
    const auto focusTracking = connect(qApp, &QApplication::focusChanged, this, &OpenReaderDialog::focusChanged);
    m_serialSettings->resetValues();
    reloadDeviceLists();
    reloadIpCache();
    m_ui->showAllSerialBox->setChecked(Cache::d.value(ShowAllKey, false).toBool());
    m_ui->tabWidget->setCurrentIndex(Cache::d.value(LastTabKey, SerialTab).toInt());
    currentTabChanged(m_ui->tabWidget->currentIndex());
    m_ui->customPortSpinBox->setValue(1);

    const int result = QDialog::exec();
    disconnect(focusTracking);
    return result;
}

// Bypasses the default button, which would make Return try a second time.
void OpenReaderDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        tryAccept();
    else if (event->key() == Qt::Key_Escape)
        reject();
    QWidget::keyPressEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

std::array<QLineEdit*, 5> OpenReaderDialog::addressEdits() const
{
    return {m_ui->ip1Edit, m_ui->ip2Edit, m_ui->ip3Edit, m_ui->ip4Edit, m_ui->portEdit};
}

void OpenReaderDialog::tryAccept()
{
    if (!m_ui->tabWidget->currentWidget()->isAncestorOf(m_lastFocus))
        return;
    switch (m_ui->tabWidget->currentIndex()) {
    case SerialTab:
        return openSerialPort();
    case EthernetTab:
        return openAddress();
    case HidTab:
        return openHidDevice();
    case BonjourTab:
        return openDevice({}, [] { return QkivReaderManager::ADD_CANNOT_OPEN; });
    }
}

void OpenReaderDialog::openSerialPort()
{
    QString port =
        m_lastFocus == m_ui->customPortSpinBox ? m_ui->customPortSpinBox->text() : m_ui->customPathLineEdit->text();
    if (m_lastFocus == m_ui->serialPortListWidget) {
        const QListWidgetItem* entry = currentEntry(m_ui->serialPortListWidget, "No serial port selected.");
        if (!entry)
            return;
        port = deviceOf(entry).path;
    }
    const auto baud = static_cast<QkivReaderManager::SerialBaud>(m_serialSettings->serialBaudrate());
    openDevice(port, [&] { return m_readerManager->addSerialReader(port, baud, m_serialSettings->hwFlowControl()); });
}

void OpenReaderDialog::openAddress()
{
    std::optional<QString> address;
    if (m_lastFocus != m_ui->ipListWidget)
        address = typedAddress();
    else if (const QListWidgetItem* entry = currentEntry(m_ui->ipListWidget, "No ip selected."))
        address = entry->text();
    if (address)
        openDevice(*address, [&] { return m_readerManager->addTcpReader(*address); });
}

void OpenReaderDialog::openHidDevice()
{
    if (const QListWidgetItem* entry = currentEntry(m_ui->hidListWidget, "No HID device selected.")) {
        const Device device = deviceOf(entry);
        openDevice(device.name, [&] { return m_readerManager->addReader(device); });
    }
}

std::optional<QString> OpenReaderDialog::typedAddress()
{
    QStringList typed;
    QStringList numbers;
    bool valid = true;
    for (const QLineEdit* edit : addressEdits()) {
        const int number = edit->text().toInt();
        valid &= number <= (edit == m_ui->portEdit ? HighestPort : HighestOctet);
        typed << edit->text();
        numbers << QString::number(number);
    }
    if (valid)
        return joinAddress(numbers);
    showError("The specified ip is not valid.\n" + joinAddress(typed) + " is not a valid ip.");
    return std::nullopt;
}

QListWidgetItem* OpenReaderDialog::currentEntry(const QListWidget* list, const QString& textIfNone)
{
    QListWidgetItem* entry = list->currentItem();
    if (!entry)
        showError(textIfNone);
    return entry;
}

void OpenReaderDialog::openDevice(const QString& deviceName, const std::function<QkivReaderManager::AddResult()>& open)
{
    QWidget* input = m_lastFocus;
    startWait();
    const QkivReaderManager::AddResult result = open();
    stopWait();

    if (result == QkivReaderManager::ADD_OK) {
        rememberChoices(deviceName);
        return accept();
    }
    if (const QString text = failureText(result, deviceName); !text.isEmpty())
        showError(text);
    input->setFocus(Qt::TabFocusReason);
    m_lastFocus = input;
}

QString OpenReaderDialog::failureText(QkivReaderManager::AddResult result, const QString& deviceName)
{
    switch (result) {
    case QkivReaderManager::ADD_OK:
        return {};
    case QkivReaderManager::ADD_CANNOT_OPEN:
        return "Could not open the device " + deviceName + ".";
    case QkivReaderManager::ADD_NO_READER:
        return "The connected reader at the device " + deviceName + " is not supported.";
    case QkivReaderManager::ADD_ALREADY_OPEN:
        return "The connected reader has a reader ID that is already in use.";
    }
    return {};
}

void OpenReaderDialog::rememberChoices(const QString& deviceName)
{
    if (m_ui->tabWidget->currentIndex() == EthernetTab)
        storeIpInCache(deviceName);
    Cache::d.setValue(ShowAllKey, m_ui->showAllSerialBox->isChecked());
    Cache::d.setValue(LastTabKey, m_ui->tabWidget->currentIndex());
}

void OpenReaderDialog::showError(const QString& text)
{
    PlainMessageBox::critical(this, Title, text);
}

void OpenReaderDialog::changeBaud()
{
    m_serialSettings->exec();
}

void OpenReaderDialog::currentTabChanged(int index)
{
    const QWidgetList firstInputs = {m_ui->customPortSpinBox, m_ui->ip1Edit, m_ui->hidListWidget};
    if (QWidget* input = firstInputs.value(index))
        input->setFocus(Qt::TabFocusReason);
}

void OpenReaderDialog::focusChanged(QWidget*, QWidget* now)
{
    const QWidgetList inputs = {m_ui->customPortSpinBox, m_ui->customPathLineEdit, m_ui->serialPortListWidget,
                                m_ui->ipListWidget,      m_ui->hidListWidget,      m_ui->bonjourListWidget};
    const auto edits = addressEdits();
    if (inputs.contains(now))
        m_lastFocus = now;
    else if (std::find(edits.begin(), edits.end(), now) != edits.end())
        m_lastFocus = m_ui->ip1Edit; // stands for the whole address
}

void OpenReaderDialog::startWait()
{
    for (QWidget* widget : QWidgetList{m_ui->tabWidget, m_ui->okButton, m_ui->cancelButton})
        widget->setEnabled(false);
    m_ui->progressBar->setValue(0);
    m_ui->progressBar->setInvertedAppearance(false);
    m_progressTimer->start();
    m_ui->progressBar->show();
    repaint(); // opening blocks the event loop
}

void OpenReaderDialog::stopWait()
{
    for (QWidget* widget : QWidgetList{m_ui->tabWidget, m_ui->okButton, m_ui->cancelButton})
        widget->setEnabled(true);
    m_ui->progressBar->hide();
    m_progressTimer->stop();
    m_ui->customPortSpinBox->setFocus(Qt::TabFocusReason);
    m_ui->customPortSpinBox->setValue(1);
}

void OpenReaderDialog::incrementProgress()
{
    QProgressBar* bar = m_ui->progressBar;
    bar->setValue(bar->value() + (bar->invertedAppearance() ? -1 : 1));
    if (bar->value() == bar->maximum() || bar->value() == bar->minimum())
        bar->setInvertedAppearance(bar->value() == bar->maximum());
}

void OpenReaderDialog::reloadDeviceLists()
{
    reloadSerialList();
    reloadBonjourList();
    reloadHidList();
}

void OpenReaderDialog::reloadSerialList()
{
    QList<Device> ports = m_readerManager->availablePortList();
    if (!m_ui->showAllSerialBox->isChecked())
        ports.erase(std::remove_if(ports.begin(), ports.end(), std::not_fn(isUsbReader)), ports.end());
    fillList(m_ui->serialPortListWidget, ports, &Device::path);
}

void OpenReaderDialog::reloadBonjourList()
{
    fillList(m_ui->bonjourListWidget, m_readerManager->availableBonjourServices(), &Device::name);
}

void OpenReaderDialog::reloadHidList()
{
    fillList(m_ui->hidListWidget, m_readerManager->availableHidList(), &Device::name);
}

void OpenReaderDialog::reloadIpCache()
{
    QStringList addresses = cachedAddresses();
    if (!addresses.contains(DefaultAddress))
        addresses << DefaultAddress;
    addresses.sort();
    m_ui->ipListWidget->clear();
    m_ui->ipListWidget->addItems(addresses);
    m_ui->ipListWidget->setCurrentRow(0);
}

void OpenReaderDialog::storeIpInCache(const QString& ip)
{
    QStringList addresses = cachedAddresses();
    if (!addresses.contains(ip))
        Cache::d.setValue(AddressesKey, addresses << ip);
}

void OpenReaderDialog::ipSelected(const QListWidgetItem* item)
{
    const QStringList hostAndPort = item ? item->text().split(':') : QStringList();
    QStringList fields = hostAndPort.value(0).split('.');
    if (hostAndPort.size() != 2 || fields.size() != OctetCount)
        return;
    fields << hostAndPort.last();
    for (QLineEdit* edit : addressEdits())
        edit->setText(fields.takeFirst());
}

void OpenReaderDialog::showIpListPopup(const QPoint& position)
{
    const QListWidgetItem* item = m_ui->ipListWidget->itemAt(position);
    if (!item)
        return;
    m_popupIp = item->text();
    m_ipListMenu->popup(m_ui->ipListWidget->viewport()->mapToGlobal(position) + PopupOffset);
}

void OpenReaderDialog::deleteIpListEntry()
{
    QStringList addresses = cachedAddresses();
    if (addresses.removeAll(m_popupIp) > 0)
        Cache::d.setValue(AddressesKey, addresses);
    reloadIpCache();
}
