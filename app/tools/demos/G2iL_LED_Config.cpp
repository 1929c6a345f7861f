#include "G2iL_LED_Config.h"

#include "NxpConfigBits.h"
#include "ui_G2iL_LED_Config.h"

G2iL_LED_Config::G2iL_LED_Config(ModelData* modelData, QWidget* parent)
    : QWidget(parent)
    , ToolSpecificConfig(modelData)
    , m_ui(std::make_unique<Ui_G2iL_LED_ConfigClass>())
{
    m_ui->setupUi(this);
}

G2iL_LED_Config::~G2iL_LED_Config() = default;

bool G2iL_LED_Config::checkInput()
{
    const auto password = m_ui->accessPasswordEdit->passwordOrReport(QObject::tr(NxpConfig::InvalidPasswordText));
    if (!password)
        return false;
    m_password = *password;
    m_keepAntennaPower = m_ui->permanentActiveFieldBox->isChecked();
    return true;
}
