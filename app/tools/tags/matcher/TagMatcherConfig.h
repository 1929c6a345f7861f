#pragma once

#include "ToolSpecificConfig.h"

#include <QWidget>

#include <memory>

class Ui_TagMatcherConfigClass;

/// The settings page of the tag matcher: the eleven bytes that all expected ids begin with.
class TagMatcherConfig : public QWidget, public ToolSpecificConfig
{
    Q_OBJECT

public:
    explicit TagMatcherConfig(ModelData* modelData, QWidget* parent = nullptr);
    ~TagMatcherConfig() override;

    QWidget* widget() override { return this; }
    bool checkInput() override;
    QString tagId() const { return m_tagId; }

private:
    std::unique_ptr<Ui_TagMatcherConfigClass> m_ui;
    QString m_tagId;
};
