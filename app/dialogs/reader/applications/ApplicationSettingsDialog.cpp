#include "ApplicationSettingsDialog.h"

#include "PlainMessageBox.h"
#include "ui_ApplicationSettingsDialog.h"

#include <QSpinBox>

#include <algorithm>

namespace {

constexpr uint RebootWaitMs = 2500;

// The widgets below `area` that the Tab key reaches, in their order; a spin box counts once, not
// again for the line edit inside it.
QWidgetList focusChainIn(const QWidget* area)
{
    QWidgetList chain;
    const QWidget* window = area->window();
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain()) {
        const bool isPart = widget->focusProxy() && widget->focusProxy()->isAncestorOf(widget);
        if (area->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && !isPart)
            chain.append(widget);
    }
    return chain;
}

} // namespace

using namespace QkivGlobal;

ApplicationSettingsDialog::ApplicationSettingsDialog(Description description, QWidget* parent)
    : ReaderSettingsDialog(parent)
    , m_description(std::move(description))
    , m_frame(std::make_unique<Ui_ApplicationSettingsDialogClass>())
{
    m_frame->setupUi(this);
    setWindowTitle(m_description.windowTitle);
    m_frame->moduleLabel->setText(m_description.heading);
    setInfoEdit(m_frame->infoEdit);

    connect(m_frame->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_frame->reloadSettingsButton, &QPushButton::clicked, this, &ApplicationSettingsDialog::getSettings);
    connect(m_frame->setSettingsButton, &QPushButton::clicked, this, &ApplicationSettingsDialog::setSettings);
    connect(m_frame->rebootButton, &QPushButton::clicked, this, &ApplicationSettingsDialog::rebootDevice);
    connect(m_frame->storeButton, &QPushButton::clicked, this, &ApplicationSettingsDialog::storeSettings);
    connect(m_frame->restoreButton, &QPushButton::clicked, this, &ApplicationSettingsDialog::restoreFactory);
}

ApplicationSettingsDialog::~ApplicationSettingsDialog() = default;

int ApplicationSettingsDialog::exec(QkivReaderInterface* reader)
{
    if (!m_description.readerClass.cast(reader))
        return Rejected;
    if (applicationRevision(reader->softwareRevision()) < m_description.gate.value) {
        PlainMessageBox::warning(
            parentWidget(), "Wrong Firmware Version",
            "The firmware version of the used reader is not suitable. Please update to the latest firmware.");
        return Rejected;
    }
    readerRun().begin(reader);
    clearInfo();
    enableFields(false);
    prepareRun();
    readSettingsWithProgress();
    return readerRun().exec(this);
}

void ApplicationSettingsDialog::getSettings()
{
    readSettings();
}

void ApplicationSettingsDialog::setSettings()
{
    clearInfo();
    const std::optional<Result> result = readerRun().isLost() ? RES_DEVICE_REMOVED : writeRecord();
    if (result == RES_OK)
        infoSetOK("-- Wrote Settings to reader --");
    else if (result)
        infoSetError("-- Could not write Settings --");
}

void ApplicationSettingsDialog::storeSettings()
{
    clearInfo();
    saveSettingsPermanent();
}

void ApplicationSettingsDialog::restoreFactory()
{
    if (restoreFactorySettings())
        readSettingsWithProgress();
}

void ApplicationSettingsDialog::rebootDevice()
{
    if (!readerRun().isLost())
        prepareReboot();
    if (rebootReader(RebootWaitMs, m_description.afterReboot))
        accept();
}

void ApplicationSettingsDialog::addPage(QWidget* page, const QString& title)
{
    m_frame->tabWidget->addTab(page, title);
    orderFocus();
}

void ApplicationSettingsDialog::addBelowFields(QWidget* widget)
{
    m_frame->pageLayout->addWidget(widget);
    orderFocus();
}

void ApplicationSettingsDialog::showValue(QSpinBox* box, quint32 value)
{
    box->setValue(static_cast<int>(std::min<quint32>(value, box->maximum())));
}

QWidget* ApplicationSettingsDialog::settingsWidget() const
{
    return m_frame->settingsWidget;
}

// The fields and pages come from other forms after the frame's, so Tab would reach them only after
// OK. It moves top to bottom instead: the first page's buttons, its fields and what lies below them,
// the other pages, then the buttons below the pages.
void ApplicationSettingsDialog::orderFocus()
{
    QWidgetList order = {m_frame->tabWidget, m_frame->reloadSettingsButton, m_frame->setSettingsButton};
    order += focusChainIn(m_frame->settingsWidget);
    for (int page = 0; page < m_frame->tabWidget->count(); ++page) {
        for (QWidget* widget : focusChainIn(m_frame->tabWidget->widget(page))) {
            if (!order.contains(widget))
                order.append(widget);
        }
    }
    order +=
        {m_frame->storeButton, m_frame->restoreButton, m_frame->rebootButton, m_frame->infoEdit, m_frame->okButton};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool ApplicationSettingsDialog::readSettings()
{
    clearInfo();
    const bool read = !readerRun().isLost() && readRecord() == RES_OK;
    if (read)
        infoSetOK("-- Retrieved Settings from reader --");
    else
        infoSetError("-- Could not get Settings --");
    // Fields that were not read could hold another reader's values.
    enableFields(read);
    return read;
}

void ApplicationSettingsDialog::readSettingsWithProgress()
{
    readWithProgress([this](QkivProgressDialog*) { return readSettings(); });
}

void ApplicationSettingsDialog::enableFields(bool enabled)
{
    m_frame->settingsWidget->setEnabled(enabled);
    m_frame->setSettingsButton->setEnabled(enabled);
}
