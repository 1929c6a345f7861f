#pragma once

#include "Gen2OperationDialog.h"

#include <memory>

class Ui_CGen2SetEPCDialogClass;

/// Gives a tag a new EPC of up to 31 words. Even a failed attempt may change the tag object's id.
class CGen2SetEPCDialog : public Gen2OperationDialog
{
    Q_OBJECT

public:
    explicit CGen2SetEPCDialog(QWidget* parent = nullptr);
    ~CGen2SetEPCDialog() override;

    /// What the edits hold; a byte left blank counts as zero.
    QByteArray getNewEPC() const;
    /// Shapes the edits to hold exactly these bytes.
    void setNewEPC(const QByteArray& newEpc);
    /// The EPC of the last attempt that had valid input.
    QString newEPC() const { return m_newEpc; }

private:
    bool prepare() override;
    void operate() override;

    void newEpcSizeChanged(int words);

    std::unique_ptr<Ui_CGen2SetEPCDialogClass> m_ui;
    QList<QLineEdit*> m_newEpcEdits;
    QString m_newEpc;
};
