#pragma once

#include <QFile>
#include <QStandardItemModel>

/// The initializer's result table and the file into which it is emptied. The table conceals the
/// passwords; the file, being the only record of them, has them and is for its owner only.
class InitializerLog
{
public:
    enum WORK_RESULT {
        NOT_RUN,
        SUCCESS,
        ERROR,
        STOP,
    };

    struct Entry
    {
        QString value;
        WORK_RESULT result = NOT_RUN;
    };

    InitializerLog();

    QAbstractItemModel* model() { return &m_model; }

    /// Overwrites an existing file.
    bool open(const QString& fileName);
    // These are false if rows were due for the file and could not be written; they stay in the table.
    /// One tag's row, from the steps that it got to.
    [[nodiscard]] bool append(qint64 durationMs, const QVector<Entry>& entries);
    [[nodiscard]] bool flush() { return moveToFile(m_model.rowCount()); }
    [[nodiscard]] bool close();

private:
    bool moveToFile(int rowCount);

    QStandardItemModel m_model;
    QFile m_file;
};
