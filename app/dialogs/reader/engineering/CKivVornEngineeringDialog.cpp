#include "CKivVornEngineeringDialog.h"

#include "CKivVornFrequencySweepMeasurement.h"
#include "CKivVornNetworkAnalyzer.h"
#include "CKivVornStaticReflectedPowerMeasurement.h"
#include "VornEngineeringPage.h"

CKivVornEngineeringDialog::CKivVornEngineeringDialog(QWidget* parent)
    : ReaderEngineeringDialog("VORN RM - Engineering Settings", parent)
    , QkivTraceModule("CKivVornEngineeringDialog")
{
    setObjectName("CKivVornEngineeringDialogClass");
    offerPages<CKivVornFrequencySweepMeasurement, CKivVornStaticReflectedPowerMeasurement, CKivVornNetworkAnalyzer>(
        {&Permissions::readerEngineering});
}

int CKivVornEngineeringDialog::exec(QkivReaderInterface* reader)
{
    return VornEngineeringReader.isMetBy(reader) ? runPages(reader) : Rejected;
}
