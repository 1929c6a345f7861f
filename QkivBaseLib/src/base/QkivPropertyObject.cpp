/*
 * Maps property names to what an editor needs to know about them, while the values stay in Qt's
 * property system. Edit type, description and validator are registered separately and in any
 * order; the getters look them up by name. Registering does not check that the property exists,
 * and setProperty() does not run the validator, so callers that want the check ask
 * validateNewValue() first.
 */
#include "QkivPropertyObject.h"

#include <QMetaProperty>

QStringList QkivPropertyObject::propertyNames() const
{
    QStringList names;
    // metaObject() is virtual, so the properties of derived classes are counted too.
    for (int i = 0; i < metaObject()->propertyCount(); ++i)
        names << QString::fromLatin1(metaObject()->property(i).name());
    for (const QByteArray& name : dynamicPropertyNames())
        names << QString::fromLatin1(name);
    return names;
}

QVariant QkivPropertyObject::property(const QString& name) const
{
    // An unknown name gives an invalid QVariant.
    return QObject::property(name.toLatin1().constData());
}

bool QkivPropertyObject::setProperty(const QString& name, const QVariant& value)
{
    // QObject also returns false when the name is undeclared and the value is stored as a dynamic
    // property.
    return QObject::setProperty(name.toLatin1().constData(), value);
}

QkivPropertyEditType QkivPropertyObject::propertyEditType(const QString& name) const
{
    // value() gives a default entry without inserting one, so an unregistered name is
    // EditReadOnly.
    return m_information.value(name).editType;
}

QVariant QkivPropertyObject::propertyEditParams(const QString& name) const
{
    return m_information.value(name).editParameter;
}

QString QkivPropertyObject::propertyDescription(const QString& name) const
{
    return m_information.value(name).description;
}

bool QkivPropertyObject::validateNewValue(const QString& name, const QVariant& value) const
{
    const Validator validator = m_information.value(name).validator;
    return !validator || validator(value);
}

void QkivPropertyObject::registerPropertyEditInformation(const QString& name, QkivPropertyEditType type,
                                                         const QVariant& parameter)
{
    // Creates the entry on first use and keeps a description or validator registered before.
    Information& information = m_information[name];
    information.editType = type;
    information.editParameter = parameter;
}

void QkivPropertyObject::registerPropertyEditInformation(const QString& name, QkivPropertyEditType type,
                                                         const QkivPropertyEditRange& range)
{
    registerPropertyEditInformation(name, type, QVariant::fromValue(range));
}

void QkivPropertyObject::registerPropertyEditInformation(const QString& name, QkivPropertyEditType type,
                                                         const QStringList& choices)
{
    // The explicit QVariant selects the general overload; passing the list itself would call this
    // method again without end.
    registerPropertyEditInformation(name, type, QVariant(choices));
}

void QkivPropertyObject::registerPropertyEditInformation(const QString& name, QkivPropertyEditType type,
                                                         const QString& maskOrFilter)
{
    registerPropertyEditInformation(name, type, QVariant(maskOrFilter));
}

void QkivPropertyObject::registerPropertyDescription(const QString& name, const QString& text)
{
    m_information[name].description = text;
}

void QkivPropertyObject::registerPropertyValidator(const QString& name, Validator validator)
{
    // Replaces an earlier validator; an empty function removes the check.
    m_information[name].validator = std::move(validator);
}
