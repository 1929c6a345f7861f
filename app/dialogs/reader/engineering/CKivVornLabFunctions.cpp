/*
 * Binds the form's frequency, attenuation and power controls to the shared lab page and supplies
 * the two steps that depend on the antenna box: filling it and selecting from it.
 */
#include "CKivVornLabFunctions.h"

#include "FormFonts.h"
#include "VornEngineeringPage.h"
#include "ui_CKivVornLabFunctions.h"

CKivVornLabFunctions::CKivVornLabFunctions(QTextEdit* infoEdit, QWidget* parent)
    : LabFunctionsPage(VornEngineeringReader, infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivVornLabFunctionsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setControls({m_ui->waveFrequencySpinBox, m_ui->waveAttenuationSlider, m_ui->waveAttenuationLabel,
                 m_ui->waveAntennaPowerButton});
}

CKivVornLabFunctions::~CKivVornLabFunctions() = default;

void CKivVornLabFunctions::prepareControls()
{
    fillAntennas(m_ui->antennaComboBox);
}

bool CKivVornLabFunctions::selectAntenna()
{
    const QString antenna = m_ui->antennaComboBox->currentText();
    // The reader counts antennas from 1 and the box from 0, so the first entry, index 0, selects
    // antenna 1.
    return reportStep(reader()->setWorkingAntenna(m_ui->antennaComboBox->currentIndex() + 1),
                      "-- Selected " + antenna + " --", "-- Could not select " + antenna + " --");
}
