#pragma once

#include "PipeElement.h"
#include "QkivTagReadEvent.h"
#include "TagEventConverter.h"

/// Brings the reads of the pipe's reader into the pipe, and starts and stops its inventory.
class ReaderSource : public PipeElement
{
    Q_OBJECT
    Q_CLASSINFO("Version", "1.0.0")
    Q_PROPERTY(QString readerId READ readerId)

public:
    Q_INVOKABLE explicit ReaderSource(Pipe* pipe);

    QString readerId() const;

public slots:
    virtual void cyclicInventory(const QkivGlobal::TagReadEvent& tag);
    virtual void notification(uchar id, const QVariant& value);

protected:
    bool start() override;
    bool stop() override;
    bool pause() override;
    bool doContinue() override;
    bool handleTagEvent(uint& count, TagEvent& tag) override;

private:
    bool setScanning(bool on, const char* function);

    QkivReaderInterface* const m_reader;
    const TagEventConverter m_converter;
};
