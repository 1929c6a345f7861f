#pragma once

#include "ToolSpecificConfig.h"

#include <QWidget>

#include <memory>

class Ui_TagSearchConfigClass;

/// The settings page of the tag search: the id of the tag to look for.
class TagSearchConfig : public QWidget, public ToolSpecificConfig
{
    Q_OBJECT

public:
    explicit TagSearchConfig(ModelData* modelData, QWidget* parent = nullptr);
    ~TagSearchConfig() override;

    QWidget* widget() override { return this; }
    bool checkInput() override;
    QString tagId() const { return m_tagId; }

private:
    std::unique_ptr<Ui_TagSearchConfigClass> m_ui;
    QString m_tagId;
};
