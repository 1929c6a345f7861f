#pragma once

#include <QStringList>

class Reader;

/// What dialogs and tools may ask about the readers and tags in the tree.
class ModelData
{
public:
    virtual ~ModelData() = default;

    /// The ids of all reader rows, offline ones included, in ascending order.
    virtual QStringList readerList() const = 0;
    /// The ids of the tags that are shown, each once, in no particular order.
    virtual QStringList tagList() const = 0;
    virtual QStringList tagListOfReader(const QString& readerId) const = 0;
    /// Null for an id without a row.
    virtual Reader* getReader(const QString& readerId) = 0;
};
