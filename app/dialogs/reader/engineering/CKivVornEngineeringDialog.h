#pragma once

#include "QkivTraceModule.h"
#include "ReaderEngineeringDialog.h"

/// The measurements and low-level settings of a passive reader, as far as they are unlocked.
class CKivVornEngineeringDialog : public ReaderEngineeringDialog, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit CKivVornEngineeringDialog(QWidget* parent = nullptr);

public slots:
    /// Returns Rejected at once for a reader of another family or with too old a firmware.
    int exec(QkivReaderInterface* reader);

private:
    using QDialog::exec;
};
