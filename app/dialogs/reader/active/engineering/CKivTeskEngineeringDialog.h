#pragma once

#include "QkivTraceModule.h"
#include "ReaderEngineeringDialog.h"

/// The low-level settings of an active reader, as far as they are unlocked.
class CKivTeskEngineeringDialog : public ReaderEngineeringDialog, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit CKivTeskEngineeringDialog(QWidget* parent = nullptr);

public slots:
    /// Returns Rejected at once for a reader of another family.
    int exec(QkivReaderInterface* reader);

private:
    using QDialog::exec;
};
