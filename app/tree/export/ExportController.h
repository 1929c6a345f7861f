#pragma once

#include <QObject>

class AntennaEntry;
class CExportDialog;
class ReaderEntry;
class TagEntry;
class TagTreeControl;

/// Saves the tags that are in the tree as a table, one line for each tag row.
class ExportController : public QObject
{
    Q_OBJECT

public:
    /// The columns that may follow the tag id, in the order in which they are written.
    enum ColumnFlag : quint32 {
        TagTypeColumn = 0x1,
        ReadCountColumn = 0x2,
        TimeStampColumn = 0x4,
        ReaderNameColumn = 0x10000,
        ReaderSerialColumn = 0x20000,
        ReaderAntennaColumn = 0x40000,
    };

    static inline const QString Separator = QStringLiteral(";");

    ExportController(TagTreeControl* control, QWidget* dialogParent, QObject* parent);

    /// 0 on success. On failure -1; lastError() tells why, and an existing file is as it was.
    int exportTagListToFile(const QString& path, quint32 flags, const QString& separator);
    /// The cells of one line, unquoted. The antenna is null for a tag directly under its reader.
    QStringList exportTag(quint32 flags, const ReaderEntry* reader, const AntennaEntry* antenna,
                          const TagEntry* tag) const;
    QString lastError() const { return m_lastError; }
    void showLastError(QWidget* parent) const;

public slots:
    void exportRequest();
    /// Without a dialog, to the folder and with the columns of the last export.
    void quickExportRequest();

private:
    QString tagList(quint32 flags, const QString& separator) const;

    QString m_lastError;
    QWidget* m_dialogParent;
    CExportDialog* m_dialog;
    TagTreeControl* m_treeControl;
};
