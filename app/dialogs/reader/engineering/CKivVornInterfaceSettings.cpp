/*
 * Two buttons each send one choice from a box to the reader, and the outcome of the write goes to
 * the user as a message.
 */
#include "CKivVornInterfaceSettings.h"

#include "FormFonts.h"
#include "ui_CKivVornInterfaceSettings.h"

CKivVornInterfaceSettings::CKivVornInterfaceSettings(QTextEdit* infoEdit, QWidget* parent)
    : VornEngineeringPage(tr("Interface Settings"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivVornInterfaceSettingsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    connectAction(m_ui->switchCommInterfaceButton, &CKivVornInterfaceSettings::switchCommInterface);
    connectAction(m_ui->switchCommBaudrateButton, &CKivVornInterfaceSettings::switchCommBaudrate);
}

CKivVornInterfaceSettings::~CKivVornInterfaceSettings() = default;

void CKivVornInterfaceSettings::switchCommInterface()
{
    writeCommInterface(m_ui->switchCommInterfaceBox);
}

void CKivVornInterfaceSettings::switchCommBaudrate()
{
    const QString rate = m_ui->switchCommBaudrateBox->currentText();
    // The entries of the box have to be bare numbers: toUInt() turns "115200" into 115200, but
    // text with a unit behind the digits into 0.
    finishWrite(reader()->switchCommBaudrate(rate.toUInt()),
                "-- Switched Communication Baudrate to " + rate +
                    " --\nOn next power up the reader will communicate using this baudrate.",
                "-- Could not switch Communication baudrate --");
}
