#pragma once

#include "SortedList.h"
#include "TreeItem.h"

/// One piece of information under a tag: a key and its value, as text or as a bar. It has no
/// property table of its own and shows its tag's.
class InfoEntry : public TreeItem
{
    Q_OBJECT

public:
    static constexpr int BarColumn = TagTypeColumn;

    InfoEntry(TreeItem* parent, const QString& key, const QVariant& value);
    /// A bar. In its text, "%1" stands for the value.
    InfoEntry(TreeItem* parent, const QString& key, const QVariant& value, int min, int max, const QString& text);
    ~InfoEntry() override;

    const QString& key() const { return m_key; }
    QVariant value() const { return m_value; }
    /// Announces nothing: the view repaints after the next refresh tick.
    void setValue(const QVariant& value) { m_value = value; }
    // A number that comes with every read takes the place of the one before, without a new value.
    void setValue(int value) { m_value.setValue(value); }
    void setValue(uint value) { m_value.setValue(value); }
    void setDecorator(const QString& resourcePath) { m_decorator = resourcePath; }

    bool hasChild(const QString& key) const { return m_childrenByKey.contains(key); }
    /// Null when no child has the key.
    InfoEntry* childWithKey(const QString& key) const { return m_childrenByKey.value(key); }
    void setChildValue(const QString& key, const QVariant& value);
    /// Both leave a child that has the key already as it is.
    void addChild(const QString& key, const QVariant& value);
    void addChild(const QString& key, const QVariant& value, int min, int max, const QString& text);
    void removeChild(const QString& key);
    void removeAllChildren();

    int displayType() const override { return m_displayType; }
    int itemType() const override { return InformationRow; }
    QVariant data(int column, int role) const override;
    int informationRowCount() const override { return parent()->informationRowCount(); }
    QList<int> informationSpan() const override { return parent()->informationSpan(); }
    QVariant information(int row, int column, int role) const override;
    int progressBarMin() const override { return m_barMin; }
    int progressBarMax() const override { return m_barMax; }
    QString progressBarText() const override { return m_barText; }

private:
    void adopt(InfoEntry* child);
    QVariant displayText(int column) const;

    QString m_decorator;
    QString m_key;
    QVariant m_value;
    DisplayType m_displayType = PlainRow;
    SortedList<QString, InfoEntry*> m_childrenByKey;
    int m_barMin = 0;
    int m_barMax = 0;
    QString m_barText;
};
