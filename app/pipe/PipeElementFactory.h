#pragma once

#include <QMap>
#include <QStringList>

class Pipe;
class PipeElement;

/// The catalogue of the element classes, by the names under which the editor offers them.
class PipeElementFactory
{
public:
    static PipeElementFactory* const d;

    PipeElementFactory();
    virtual ~PipeElementFactory() = default;

    /// Ignores a class that is no PipeElement. The class needs an invokable constructor from Pipe*.
    void registerObject(const QString& name, const QMetaObject& metaObject);
    /// In ascending order.
    QStringList availableElements() const { return m_classes.keys(); }
    /// The caller owns the element until it appends it to the pipe. Null for an unknown name.
    PipeElement* createInstanceForPipe(const QString& name, Pipe* pipe) const;

private:
    static PipeElementFactory _instance;

    QMap<QString, const QMetaObject*> m_classes;
};
