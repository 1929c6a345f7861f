#include "CKivVornEngineeringDialog.h"

#include "VornEngineeringPage.h"

CKivVornEngineeringDialog::CKivVornEngineeringDialog(QWidget* parent)
    : ReaderEngineeringDialog("VORN RM - Engineering Settings", parent)
    , QkivTraceModule("CKivVornEngineeringDialog")
{
    setObjectName("CKivVornEngineeringDialogClass");
}

int CKivVornEngineeringDialog::exec(QkivReaderInterface* reader)
{
    return VornEngineeringReader.isMetBy(reader) ? runPages(reader) : Rejected;
}
