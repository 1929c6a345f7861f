#pragma once

#include <QPixmap>

class ModelData;

/// Something that the Tools menu offers by name and that runs modally.
class Tool
{
public:
    Tool(const QString& name, ModelData* modelData)
        : m_name(name)
        , m_modelData(modelData)
    {
    }
    virtual ~Tool() = default;

    QString name() const { return m_name; }
    virtual QPixmap icon() { return {}; }
    /// False if the user left before the tool's own dialog was shown.
    virtual bool execTool() = 0;

protected:
    ModelData* modelData() const { return m_modelData; }

private:
    QString m_name;
    ModelData* m_modelData;
};
