#pragma once

#include <QFile>
#include <QMutex>

/// A write-only device over a ring of numbered files, so that a log cannot fill the disk.
class QkivRingFile : public QIODevice
{
    Q_OBJECT

public:
    /// The files are named prefix, number, "." and type. A count or size of 0 is taken as 1.
    QkivRingFile(QString folder, QString prefix, QString type, uint fileCount, uint maxFileSize,
                 QObject* parent = nullptr);

    /// Whether opening goes on in the highest-numbered file (the default) or empties file 1.
    void setAppend(bool append);
    /// Whether numbers rise for ever and the oldest file is deleted, or run in a cycle (the default).
    void setRisingNumber(bool rising);

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QString filePath(quint64 number) const;
    quint64 highestExistingNumber() const;
    bool openFile(quint64 number, OpenMode mode);
    bool startNextFile();

    const QString m_folder;
    const QString m_prefix;
    const QString m_type;
    const uint m_fileCount;
    const uint m_maxFileSize;
    bool m_append = true;
    bool m_risingNumber = false;

    QMutex m_mutex;
    QFile m_file;
    quint64 m_number = 1;
};
