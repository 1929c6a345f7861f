#include "CGen2TagEngineeringDialog.h"
#include "ui_CGen2TagEngineeringDialog.h"

#include "CGen2TagMinimumPowerMeasurement.h"
#include "CGen2TagPowerReadMeasurement.h"
#include "CGen2TagReadPerformanceTest.h"

CGen2TagEngineeringDialog::CGen2TagEngineeringDialog(QWidget* parent)
    : EngineeringDialog(parent)
    , m_details(std::make_unique<Ui_CGen2TagEngineeringDialogClass>())
{
    constexpr QSize InitialSize(956, 737);
    setWindowTitle("Gen2 Tag Engineering");
    setHeading(windowTitle());
    resize(InitialSize);

    auto* details = new QWidget(this);
    m_details->setupUi(details);
    addDetails(details);

    offerPages<CGen2TagMinimumPowerMeasurement, CGen2TagPowerReadMeasurement, CGen2TagReadPerformanceTest>(
        {&Permissions::tagEngineering});
}

CGen2TagEngineeringDialog::~CGen2TagEngineeringDialog() = default;

int CGen2TagEngineeringDialog::exec(QkivReaderInterface* ph, const QString& tagId, uint antennaId)
{
    if (!ph || ph->tagType() != QkivGlobal::TAG_GEN2)
        return Rejected;
    auto* manipulator = dynamic_cast<QkivGen2ManipulatorInterface*>(ph->getTagManipulator());
    if (!manipulator)
        return Rejected;

    m_tag = std::make_unique<QkivGen2Tag>(tagId, manipulator);
    m_antennaId = static_cast<uchar>(antennaId);
    m_details->tagIdEdit->setText(m_tag->tagId());
    m_details->readerIdEdit->setText(ph->name());
    return runPages(ph);
}

void CGen2TagEngineeringDialog::prepareReader(QkivReaderSettingsGuard& saved, bool)
{
    if (m_antennaId == 0)
        return;
    saved.saveAntennaSequence();
    reader()->setWorkingAntenna(m_antennaId);
    reader()->setAntennaSequence({{m_antennaId, 0}});
}

bool CGen2TagEngineeringDialog::initPage(TabWidget* page)
{
    return static_cast<TagTabWidget*>(page)->init(reader(), m_tag.get());
}

void CGen2TagEngineeringDialog::deinitPage(TabWidget* page)
{
    static_cast<TagTabWidget*>(page)->deinit();
}

void CGen2TagEngineeringDialog::finishRun()
{
    m_tag.reset();
}
