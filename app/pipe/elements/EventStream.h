#pragma once

#include <QByteArray>

#include <functional>

class QIODevice;
class TagEvent;

/// The records that travel from a stream writer to a stream source: a kind, and for a tag event the event.
namespace EventStream {

constexpr ushort DefaultPort = 52470;

/// Opens and ends a writer's stream.
QByteArray markerRecord();
QByteArray eventRecord(const TagEvent& event);

/// Hands over every event that has arrived whole and leaves the rest in the device. False when the
/// peer has sent something that no writer sends.
bool readEvents(QIODevice& device, const std::function<void(const TagEvent&)>& take);

} // namespace EventStream
