#include "CKivTeskEngineeringDialog.h"

#include "CKivTeskHiddenSettings.h"
#include "CKivTeskInterfaceSettings.h"
#include "CKivTeskLabFunctions.h"
#include "TeskRequirements.h"

CKivTeskEngineeringDialog::CKivTeskEngineeringDialog(QWidget* parent)
    : ReaderEngineeringDialog("TESK RM - Engineering Settings", parent)
    , QkivTraceModule("CKivTeskEngineeringDialog")
{
    setObjectName("CKivTeskEngineeringDialogClass");
    offerPages<CKivTeskLabFunctions>({&Permissions::readerLabFunctions});
    offerPages<CKivTeskHiddenSettings>({&Permissions::readerHiddenSettings, &Permissions::teskReaderHiddenSettings});
    offerPages<CKivTeskInterfaceSettings>(
        {&Permissions::readerInterfaceSettings, &Permissions::teskReaderInterfaceSettings});
}

int CKivTeskEngineeringDialog::exec(QkivReaderInterface* reader)
{
    return AnyTeskReader.isMetBy(reader) ? runPages(reader) : Rejected;
}
