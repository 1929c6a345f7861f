/*
 * Adds to the properties of a QObject an edit type with its parameter, a description and an
 * optional check of new values. An editor can take the names from propertyNames(), choose its
 * input by type and parameter, test the input with validateNewValue() and store it with
 * setProperty().
 */
#pragma once

#include "QkivPropertyEdit.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>

/// An object whose Qt properties an editor can list, describe and change without knowing its class.
class QkivPropertyObject : public QObject
{
    Q_OBJECT

public:
    using Validator = std::function<bool(const QVariant&)>;

    using QObject::QObject;

    /// The declared properties from base to derived class, then the dynamic ones.
    virtual QStringList propertyNames() const;
    // Hides QObject::property instead of overriding it, so a call through a QObject pointer does
    // not reach this method or its overrides.
    virtual QVariant property(const QString& name) const;
    // Hides QObject::setProperty in the same way.
    virtual bool setProperty(const QString& name, const QVariant& value);

    virtual QkivPropertyEditType propertyEditType(const QString& name) const;
    virtual QVariant propertyEditParams(const QString& name) const;
    virtual QString propertyDescription(const QString& name) const;
    virtual bool validateNewValue(const QString& name, const QVariant& value) const;

    // The general form, to which the three typed overloads forward.
    void registerPropertyEditInformation(const QString& name, QkivPropertyEditType type, const QVariant& parameter);
    void registerPropertyEditInformation(const QString& name, QkivPropertyEditType type,
                                         const QkivPropertyEditRange& range);
    void registerPropertyEditInformation(const QString& name, QkivPropertyEditType type, const QStringList& choices);
    void registerPropertyEditInformation(const QString& name, QkivPropertyEditType type, const QString& maskOrFilter);
    void registerPropertyDescription(const QString& name, const QString& text);
    void registerPropertyValidator(const QString& name, Validator validator);

private:
    // The defaults here are also what the getters answer for an unregistered name.
    struct Information
    {
        QkivPropertyEditType editType = EditReadOnly;
        QVariant editParameter = QStringLiteral("");
        QString description;
        // May be empty, and then every value is accepted.
        Validator validator;
    };

    QHash<QString, Information> m_information;
};
