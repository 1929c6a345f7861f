/*
 * Turns the item tree into one XML string by walking it depth first from the root. buildUpTree
 * writes the declaration and the outer element, and insertItem nests each row's children inside
 * its own item element. The attributes chosen for a row also decide whether it appears. Names from
 * the tree are escaped and filtered on the way, so that their text cannot break the markup.
 */
#include "TreeDocument.h"

#include "TreeItem.h"

namespace {

/// Null for a row that the document leaves out.
const char* attributesOf(const TreeItem* item)
{
    switch (item->itemType()) {
    case TreeItem::RootRow:
        return R"( state="open" rel="root")";
    case TreeItem::ReaderRow:
        return R"( state="open" rel="reader")";
    case TreeItem::AntennaRow:
        return R"( rel="antenna")";
    case TreeItem::TagRow:
        return R"( rel="tag")";
    default:
        return nullptr;
    }
}

const char* entityFor(QChar character)
{
    switch (character.unicode()) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    default:
        return nullptr;
    }
}

// Judges one UTF-16 unit together with its neighbour: both halves of a surrogate pair pass, a lone
// half does not. The last comparison shuts out U+FFFE and U+FFFF, which XML forbids.
bool isAllowedInXml(const QString& text, int position)
{
    const QChar character = text[position];
    if (character.isHighSurrogate())
        return position + 1 < text.size() && text[position + 1].isLowSurrogate();
    if (character.isLowSurrogate())
        return position > 0 && text[position - 1].isHighSurrogate();
    if (character < ' ')
        return character == '\t' || character == '\n' || character == '\r';
    return character <= QChar::ReplacementCharacter;
}

// Characters that XML cannot carry even as an entity are dropped without a trace: "a<", then
// U+0001, then "b" becomes "a&lt;b".
void appendEscaped(QString& document, const QString& text)
{
    for (int position = 0; position < text.size(); ++position) {
        if (const char* entity = entityFor(text[position]))
            document += QLatin1String(entity);
        else if (isAllowedInXml(text, position))
            document += text[position];
    }
}

void insertItem(QString& document, const TreeItem* item)
{
    const char* attributes = attributesOf(item);
    // Returning before the loop leaves out the row's whole subtree too, not just the row.
    if (!attributes)
        return;
    document += QLatin1String("<item");
    document += QLatin1String(attributes);
    document += QLatin1String("><content><name>");
    if (item->itemType() == TreeItem::RootRow)
        document += QLatin1String("Vesmira");
    else
        appendEscaped(document, item->data(TreeItem::IdColumn, Qt::DisplayRole).toString());
    document += QLatin1String("</name></content>");
    // A tag has only information rows.
    for (int row = 0; item->itemType() != TreeItem::TagRow && row < item->childCount(); ++row)
        insertItem(document, item->child(row));
    document += QLatin1String("</item>");
}

} // namespace

QString TreeDocument::buildUpTree(const TreeItem* root)
{
    QString document = R"(<?xml version="1.0" encoding="UTF-8"?><root>)";
    insertItem(document, root);
    document += QLatin1String("</root>");
    return document;
}
