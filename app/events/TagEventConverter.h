#pragma once

#include "QkivTagReadEvent.h"
#include "TagEvent.h"

class QkivReaderInterface;

/// Turns the reads of one reader into tag events, with one record for each field that a read carries.
class TagEventConverter
{
public:
    /// Notes the reader's RSSI channels and keeps no reference to it.
    explicit TagEventConverter(const QkivReaderInterface& reader);

    /// May be called from any thread that keeps the reader alive meanwhile.
    TagEvent convert(const QkivReaderInterface& reader, const QkivGlobal::TagReadEvent& read) const;

private:
    void addRssi(TagEvent& event, const QByteArray& bytes) const;

    QList<RSSI_Information::CHANNEL> m_channels;
};
