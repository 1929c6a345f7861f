#pragma once

#include "Gen2OperationDialog.h"

#include <memory>

class Ui_CGen2StoreTextClass;

/// Shows and replaces the Latin-1 text in a tag's user bank, which ends at the first zero byte.
class CGen2StoreText : public Gen2OperationDialog
{
    Q_OBJECT

public:
    explicit CGen2StoreText(QWidget* parent = nullptr);
    ~CGen2StoreText() override;

private:
    bool prepare() override;
    void operate() override;

    std::unique_ptr<Ui_CGen2StoreTextClass> m_ui;
};
