#pragma once

#include <QStringList>

class ModelData;
class QWidget;

/// A tool's settings page inside the selection dialog.
class ToolSpecificConfig
{
public:
    explicit ToolSpecificConfig(ModelData* modelData);
    virtual ~ToolSpecificConfig() = default;

    virtual QWidget* widget() = 0;
    /// Tells the user why, if it refuses.
    virtual bool checkInput() = 0;

    QStringList availableReaderList() const;
    /// In ascending order.
    QStringList availableTagList() const;

protected:
    /// The text in upper case. Empty, after an error box, if it is not a tag id.
    QString checkedTagId(const QString& text, const QString& errorText);

private:
    ModelData* m_modelData;
};
