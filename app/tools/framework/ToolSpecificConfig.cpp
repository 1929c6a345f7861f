/*
 * Offers settings pages the model's readers and tags, and accepts a typed tag id only if it
 * converts to bytes.
 */
#include "ToolSpecificConfig.h"

#include "ModelData.h"
#include "PlainMessageBox.h"
#include "QkivBytes.h"

ToolSpecificConfig::ToolSpecificConfig(ModelData* modelData)
    : m_modelData(modelData)
{
}

QStringList ToolSpecificConfig::availableReaderList() const
{
    return m_modelData->readerList();
}

QStringList ToolSpecificConfig::availableTagList() const
{
    QStringList tags = m_modelData->tagList();
    tags.sort();
    return tags;
}

QString ToolSpecificConfig::checkedTagId(const QString& text, const QString& errorText)
{
    bool ok = false;
    // Only ok counts; the bytes themselves are dropped, and the caller gets text.
    QkivGlobal::stringToBytes(text, &ok);
    if (ok)
        return text.toUpper();
    PlainMessageBox::critical(widget(), "Error", errorText);
    return {};
}
