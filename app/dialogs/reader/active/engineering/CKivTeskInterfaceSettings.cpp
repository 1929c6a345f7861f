#include "CKivTeskInterfaceSettings.h"

#include "FormFonts.h"
#include "TeskRequirements.h"
#include "ui_CKivTeskInterfaceSettings.h"

CKivTeskInterfaceSettings::CKivTeskInterfaceSettings(QTextEdit* infoEdit, QWidget* parent)
    : ReaderEngineeringPage(tr("Interface Settings"), AnyTeskReader, infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivTeskInterfaceSettingsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    connectAction(m_ui->switchCommInterfaceButton, &CKivTeskInterfaceSettings::switchCommInterface);
}

CKivTeskInterfaceSettings::~CKivTeskInterfaceSettings() = default;

void CKivTeskInterfaceSettings::switchCommInterface()
{
    writeCommInterface(m_ui->switchCommInterfaceBox);
}
