#include "CKivVornEngineeringDialog.h"

#include "CKivVornAS399XRegisterTable.h"
#include "CKivVornExperimentalSettings.h"
#include "CKivVornFrequencySweepMeasurement.h"
#include "CKivVornHiddenSettings.h"
#include "CKivVornInterfaceSettings.h"
#include "CKivVornLabFunctions.h"
#include "CKivVornNetworkAnalyzer.h"
#include "CKivVornReflectedPowerSettings.h"
#include "CKivVornStaticReflectedPowerMeasurement.h"

CKivVornEngineeringDialog::CKivVornEngineeringDialog(QWidget* parent)
    : ReaderEngineeringDialog("VORN RM - Engineering Settings", parent)
    , QkivTraceModule("CKivVornEngineeringDialog")
{
    setObjectName("CKivVornEngineeringDialogClass");
    offerPages<CKivVornFrequencySweepMeasurement, CKivVornStaticReflectedPowerMeasurement, CKivVornNetworkAnalyzer>(
        {&Permissions::readerEngineering});
    offerPages<CKivVornLabFunctions>({&Permissions::readerLabFunctions});
    offerPages<CKivVornHiddenSettings>({&Permissions::readerHiddenSettings});
    offerPages<CKivVornInterfaceSettings>({&Permissions::readerInterfaceSettings});
    offerPages<CKivVornReflectedPowerSettings>({&Permissions::readerReflectedPowerSettings});
    offerPages<CKivVornExperimentalSettings, CKivVornAS399XRegisterTable>({&Permissions::readerAdvancedSettings});
}

int CKivVornEngineeringDialog::exec(QkivReaderInterface* reader)
{
    return VornEngineeringReader.isMetBy(reader) ? runPages(reader) : Rejected;
}
