#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>

/// A bounded queue of bytes between threads.
class QkivFifo : public QObject
{
    Q_OBJECT

public:
    static constexpr int Capacity = 16 * 1024 * 1024;

    using QObject::QObject;

    /// Takes all of the data, or nothing when the FIFO is closed or has no room for it.
    bool write(const QByteArray& data);
    QByteArray read(qint64 maxSize = Capacity);
    int size() const;

    /// Refuses further writes; what it holds can still be read.
    void close();
    bool isOpen() const;

signals:
    /// It was empty and now holds bytes. Emitted in the writing thread.
    void filled();
    void closed();

private:
    mutable QMutex m_mutex;
    QByteArray m_bytes;
    bool m_open = true;
};
