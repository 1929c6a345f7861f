#include "CTesk01TagDialog.h"

#include "ComboValue.h"
#include "FormFonts.h"
#include "PlainMessageBox.h"
#include "QkivGenericTag.h"
#include "QkivPayload.h"
#include "QkivProgressDialog.h"
#include "QkivReaderInterface.h"
#include "TagMemoryModel.h"
#include "ui_CTesk01TagDialog.h"

using namespace QkivGlobal;

namespace {

using Setting = CTesk01TagDialog::Setting;

constexpr uchar MainBank = 254;
constexpr int MainBankSize = 12;
constexpr uchar ButtonBank = 253;
constexpr int ButtonBankSize = 3;

constexpr Setting Attenuation{MainBank, 3, "attenuation"};
constexpr Setting SendInterval{MainBank, 5, "timeout"};
constexpr Setting ButtonMode{ButtonBank, 0, "button mode"};
constexpr Setting ButtonAttenuation{ButtonBank, 1, "attenuation"};

constexpr int SendButtonIdMode = 1;
constexpr uchar WholeBank = 0;
constexpr int ByteAddressed = 1;
constexpr uint ProgressSteps = 3;
constexpr int DialogWidth = 500;

struct TagModel
{
    const char* idPrefix;
    const char* name;
    int userBytes; ///< a model without user memory has no settings either
};

TagModel modelOf(const QString& tagId)
{
    constexpr TagModel Models[] = {{"03", "TESK GEN 1.3", 0}, {"04", "TESK GEN 1.5", 480}, {"05", "TESK GEN 2", 480}};
    for (const TagModel& model : Models) {
        if (tagId.startsWith(model.idPrefix))
            return model;
    }
    return {"", "TESK G1.0", 0};
}

QString sizeText(int bytes)
{
    return QString("%1 Bytes").arg(bytes);
}

void showAttenuationIn(QLabel* label, const QSlider* slider)
{
    QObject::connect(slider, &QSlider::valueChanged, label,
                     [label](int value) { label->setText(QString("%1 dBm").arg(value)); });
}

template <typename Operation>
TMIResult withProgress(const QString& text, QWidget* parent, Operation operation)
{
    QkivProgressDialog progress(text, ProgressSteps, parent);
    progress.show();
    progress.raise();
    progress.increasePorgressBar();
    const TMIResult result = operation();
    progress.increasePorgressBar();
    return result;
}

} // namespace

CTesk01TagDialog::CTesk01TagDialog(QWidget* parent)
    : ActiveTagDialog(parent)
    , m_ui(std::make_unique<Ui_CTesk01TagDialogClass>())
    , m_memoryModel(new TagMemoryModel(this, ByteAddressed))
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    m_memoryModel->showIn(m_ui->memoryTableView);
    const QHeaderView* header = m_ui->memoryTableView->horizontalHeader();
    m_ui->memoryTableView->setMinimumWidth(header->length() + header->defaultSectionSize()); // with the row numbers
    resize(DialogWidth, height());

    showAttenuationIn(m_ui->attenuationLabel, m_ui->attenuationSlider);
    showAttenuationIn(m_ui->buttonAttenuationLabel, m_ui->buttonAttenuationSlider);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->readMemButton, &QPushButton::clicked, this, &CTesk01TagDialog::readMem);
    connect(m_ui->setMemButton, &QPushButton::clicked, this, &CTesk01TagDialog::setMem);
    connect(m_ui->setSendIntervalButton, &QPushButton::clicked, this, &CTesk01TagDialog::setTxTimeout);
    connect(m_ui->setButtonModeButton, &QPushButton::clicked, this, &CTesk01TagDialog::setButtonMode);
    connect(m_ui->setAttenuationButton, &QPushButton::clicked, this,
            [this] { setAttenuation(Attenuation, m_ui->attenuationSlider); });
    connect(m_ui->setButtonAttenuationButton, &QPushButton::clicked, this,
            [this] { setAttenuation(ButtonAttenuation, m_ui->buttonAttenuationSlider); });
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &CTesk01TagDialog::currentTabIndexChanged);
    connect(m_ui->buttonModeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTesk01TagDialog::currentButtonModeChanged);
    connect(m_ui->memBankBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CTesk01TagDialog::clearMemory);
    connect(m_memoryModel, &TagMemoryModel::entryRefused, this, &CTesk01TagDialog::refuseEntry);
}

CTesk01TagDialog::~CTesk01TagDialog() = default;

int CTesk01TagDialog::exec(QkivReaderInterface* ph, const QString& tagId, uint)
{
    return ph && ph->tagType() == TAG_TESK_GEN_1_3 ? execFor(ph, tagId) : Rejected;
}

void CTesk01TagDialog::prepare()
{
    const TagModel model = modelOf(tag().tagId());
    m_ui->tagIdEdit->setText(tag().tagId());
    m_ui->readerIdEdit->setText(tag().readerInterface()->readerId());
    m_ui->manufacturerInfoEdit->setText("Kivolt");
    m_ui->modelInfoEdit->setText(model.name);
    m_ui->userMemSizeInfoEdit->setText(sizeText(model.userBytes));
    m_ui->memBankBox->setCurrentIndex(0);
    clearMemory();

    const bool hasSettings = model.userBytes > 0;
    m_ui->memoryBox->setEnabled(hasSettings);
    m_ui->settingsBox->setEnabled(hasSettings);
    m_mainSettingsRead = false;
    m_buttonSettingsRead = false;
    // No selection stands for an earlier tag's unknown mode, which Set would write to this one.
    if (m_ui->buttonModeBox->currentIndex() < 0)
        m_ui->buttonModeBox->setCurrentIndex(0);
    {
        const QSignalBlocker noRead(m_ui->tabWidget);
        m_ui->tabWidget->setCurrentWidget(m_ui->tab);
    }
    if (hasSettings)
        return readMainSettings();
    m_ui->attenuationSlider->setValue(0);
    m_ui->sendIntervalBox->setValue(0);
    showOK();
}

void CTesk01TagDialog::currentTabIndexChanged(int index)
{
    const bool isMainTab = m_ui->tabWidget->widget(index) == m_ui->tab;
    if (isMainTab && !m_mainSettingsRead)
        readMainSettings();
    else if (!isMainTab && !m_buttonSettingsRead)
        readButtonSettings();
}

void CTesk01TagDialog::currentButtonModeChanged(int index)
{
    for (QWidget* control : QWidgetList{m_ui->buttonAttenuationDescriptionLabel, m_ui->buttonAttenuationSlider,
                                        m_ui->buttonAttenuationLabel, m_ui->setButtonAttenuationButton})
        control->setEnabled(index == SendButtonIdMode);
}

void CTesk01TagDialog::readMainSettings()
{
    const auto bank = readSettingsBank(MainBank, MainBankSize);
    if (!bank)
        return;
    m_ui->attenuationSlider->setValue(static_cast<uchar>(bank->at(Attenuation.address)));
    m_ui->sendIntervalBox->setValue(QkivByteReader(bank->mid(SendInterval.address)).u16());
    m_mainSettingsRead = true;
}

void CTesk01TagDialog::readButtonSettings()
{
    const auto bank = readSettingsBank(ButtonBank, ButtonBankSize);
    if (!bank)
        return;
    m_buttonModeRead = bank->at(ButtonMode.address);
    m_ui->buttonModeBox->setCurrentIndex(m_buttonModeRead);
    m_ui->buttonAttenuationSlider->setValue(static_cast<uchar>(bank->at(ButtonAttenuation.address)));
    m_buttonSettingsRead = true;
}

std::optional<QByteArray> CTesk01TagDialog::readSettingsBank(uchar bank, int minimumSize)
{
    QByteArray data;
    const TMIResult result = readBank(bank, data);
    if (result != TMI_OK || data.size() < minimumSize) {
        handleError(result == TMI_OK ? TMI_ERROR : result, "Could not read Settings");
        return std::nullopt;
    }
    infoSetOK("-- Read tag settings - OK --");
    return data;
}

void CTesk01TagDialog::setAttenuation(const Setting& setting, const QSlider* slider)
{
    writeSetting(setting, QkivPayload::pack(static_cast<quint8>(slider->value())));
}

void CTesk01TagDialog::setTxTimeout()
{
    writeSetting(SendInterval, QkivPayload::pack(static_cast<quint16>(m_ui->sendIntervalBox->value())));
}

void CTesk01TagDialog::setButtonMode()
{
    writeSetting(ButtonMode, QkivPayload::pack(ComboValue::indexOr(m_ui->buttonModeBox, m_buttonModeRead)));
}

void CTesk01TagDialog::writeSetting(const Setting& setting, const QByteArray& value)
{
    const TMIResult result = writeWithProgress(setting.bank, setting.address, value);
    if (result == TMI_OK)
        infoSetOK(QString("-- Write %1 setting - OK --").arg(setting.name));
    else
        handleError(result, QString("Could not write %1 setting").arg(setting.name));
}

void CTesk01TagDialog::readMem()
{
    m_currentBank = m_ui->memBankBox->currentIndex();
    clearInfo();
    clearMemory();
    QByteArray data;
    if (const TMIResult result = readBank(m_currentBank, data); result != TMI_OK)
        return handleError(result, "Could not read from tag");
    m_memoryModel->setMemory(data);
    m_ui->setMemButton->setEnabled(true);
    m_ui->memSizeEdit->setText(sizeText(data.size()));
    infoSetOK(QString("-- Read %1 Bytes - OK --").arg(data.size()));
}

void CTesk01TagDialog::setMem()
{
    const QByteArray memory = m_memoryModel->memory();
    const QString report = "Result: \n\n@ 0x00: " + memory.toHex('-');
    if (const TMIResult result = writeWithProgress(m_currentBank, 0, memory); result != TMI_OK)
        return handleError(result, "Could not write to tag! \n" + report + " Error");
    infoSetOK("-- Wrote data to tag memory - OK --");
    infoAppend(report + " OK");
}

void CTesk01TagDialog::refuseEntry(int offset)
{
    if (offset >= m_memoryModel->memory().size())
        return;
    PlainMessageBox::critical(this, "Error", "The data written in the memory table are not valid!");
    m_memoryModel->markEdited(offset);
}

void CTesk01TagDialog::clearMemory()
{
    m_memoryModel->setMemory({});
    m_ui->memSizeEdit->setText(sizeText(0));
    m_ui->setMemButton->setEnabled(false);
}

TMIResult CTesk01TagDialog::readBank(uchar bank, QByteArray& data)
{
    return withProgress("Reading data from tag...", parentWidget(),
                        [&] { return readFromTag(bank, 0, WholeBank, data); });
}

TMIResult CTesk01TagDialog::writeWithProgress(uchar bank, ushort address, const QByteArray& data)
{
    return withProgress("Writing data to tag...", parentWidget(), [&] { return writeToTag(bank, address, data); });
}
