#pragma once

#include "ToolSpecificConfig.h"

#include <QWidget>

#include <memory>

class Ui_G2iL_LED_ConfigClass;

/// The LED demo's settings page: the tags' access password, and whether the RF field stays on.
class G2iL_LED_Config : public QWidget, public ToolSpecificConfig
{
    Q_OBJECT

public:
    explicit G2iL_LED_Config(ModelData* modelData, QWidget* parent = nullptr);
    ~G2iL_LED_Config() override;

    QWidget* widget() override { return this; }
    bool checkInput() override;

    // As of the last check that passed.
    QByteArray passwd() const { return m_password; }
    bool permamentActiveField() const { return m_keepAntennaPower; }

private:
    std::unique_ptr<Ui_G2iL_LED_ConfigClass> m_ui;
    QByteArray m_password;
    bool m_keepAntennaPower = false;
};
