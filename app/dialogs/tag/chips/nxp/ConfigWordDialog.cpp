#include "ConfigWordDialog.h"

#include "NxpConfigBits.h"
#include "PollControl.h"
#include "TagPasswordEdit.h"

#include <QPushButton>

namespace {

constexpr int PollIntervalMs = 250;

} // namespace

ConfigWordDialog::ConfigWordDialog(QWidget* parent)
    : ChipDialog(parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

void ConfigWordDialog::setUpPoll(QPushButton* readButton, TagPasswordEdit* passwordEdit)
{
    m_passwordEdit = passwordEdit;
    m_poll = new PollControl(readButton, this);
    m_poll->setCaptions(tr("Start Read"), tr("Stop Read"));
    connect(m_poll, &PollControl::startRequested, this, &ConfigWordDialog::startPoll);
    connect(m_poll, &PollControl::shot, this, &ConfigWordDialog::readSettings);
}

bool ConfigWordDialog::prepare()
{
    m_passwordEdit->reset();
    clearData();
    return true;
}

void ConfigWordDialog::startPoll()
{
    m_poll->begin();
    m_poll->scheduleShot(PollIntervalMs);
}

void ConfigWordDialog::stopPoll()
{
    m_poll->end();
}

std::optional<QByteArray> ConfigWordDialog::getPassword()
{
    if (!m_passwordEdit->password())
        stopPoll();
    return m_passwordEdit->passwordOrReport(QObject::tr(NxpConfig::InvalidPasswordText));
}

void ConfigWordDialog::readSettings()
{
    const auto password = getPassword();
    if (!password)
        return;

    ushort word = 0;
    if (const QkivGlobal::TMIResult result = tag()->nxp_readConfigWord(*password, word); result == QkivGlobal::TMI_OK)
        handleWord(word);
    else
        handleError(result, NxpConfig::ReadFailedText);
    m_poll->scheduleShot(PollIntervalMs);
}
