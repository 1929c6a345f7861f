#include "CKivTeskLabFunctions.h"

#include "FormFonts.h"
#include "QkivUnits.h"
#include "TeskRequirements.h"
#include "ui_CKivTeskLabFunctions.h"

CKivTeskLabFunctions::CKivTeskLabFunctions(QTextEdit* infoEdit, QWidget* parent)
    : LabFunctionsPage(TeskEngineeringReader, infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivTeskLabFunctionsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setControls({m_ui->waveFrequencySpinBox, m_ui->waveAttenuationSlider, m_ui->waveAttenuationLabel,
                 m_ui->waveAntennaPowerButton});
}

CKivTeskLabFunctions::~CKivTeskLabFunctions() = default;

void CKivTeskLabFunctions::prepareControls()
{
    uchar mode = 0;
    uchar maxCount = 0;
    QList<uint> frequencies;
    if (reader()->getFrequency(mode, maxCount, frequencies) == QkivGlobal::RES_OK && frequencies.size() == 1)
        m_ui->waveFrequencySpinBox->setValue(QkivGlobal::khzToMhz(frequencies.first()));
}
