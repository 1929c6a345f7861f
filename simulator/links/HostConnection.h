#pragma once

#include "QkivFrameParser.h"

#include <QIODevice>

namespace Sim {

/// One host's byte stream. It deletes itself when either side ends it.
class HostConnection : public QObject
{
    Q_OBJECT

public:
    /// Takes the stream over.
    HostConnection(QIODevice* stream, QObject* parent);
    ~HostConnection() override;

    bool isOpen() const { return m_open; }
    QByteArray readAll();
    std::vector<QkivFrame> parse(const QByteArray& bytes) { return m_parser.feed(bytes); }
    /// The bytes are lost when the host has long stopped reading, which keeps memory bounded.
    void write(const QByteArray& bytes);
    /// The host has yet to take a good deal of what was written.
    bool isCongested() const;
    void close();

signals:
    void readyRead();
    void closed();

private:
    QIODevice* m_stream;
    QkivFrameParser m_parser;
    bool m_open = true;
};

} // namespace Sim
