#include "CKivTeskHiddenSettings.h"

#include "FormFonts.h"
#include "TeskRequirements.h"
#include "ui_CKivTeskHiddenSettings.h"

CKivTeskHiddenSettings::CKivTeskHiddenSettings(QTextEdit* infoEdit, QWidget* parent)
    : ReaderEngineeringPage(tr("Hidden Settings"), TeskEngineeringReader, infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivTeskHiddenSettingsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    connectAction(m_ui->freqOffsetButton, &CKivTeskHiddenSettings::setFrequOffset);
}

CKivTeskHiddenSettings::~CKivTeskHiddenSettings() = default;

void CKivTeskHiddenSettings::reloadSettings()
{
    reportReload(readFrequencyOffset(m_ui->freqOffsetBox, m_ui->freqOffsetButton));
}

void CKivTeskHiddenSettings::setFrequOffset()
{
    writeFrequencyOffset(m_ui->freqOffsetBox);
}
