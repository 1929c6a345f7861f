#pragma once

#include "QkivReaderInterface.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

/// Saves a reader's settings before a dialog or tool changes them, and puts them back in the same
/// order. A value that could not be read is never written: a default attenuation of 0 would mean
/// full power. Make one guard per run and save each setting once. The reader may vanish meanwhile.
class QkivReaderSettingsGuard
{
public:
    struct FrequencyTable
    {
        uchar mode = 0;
        QList<uint> frequenciesKHz;
    };

    explicit QkivReaderSettingsGuard(QkivReaderInterface* reader);
    /// Restores, unless restore() has been called since the last save.
    ~QkivReaderSettingsGuard();
    Q_DISABLE_COPY_MOVE(QkivReaderSettingsGuard)

    // Each of these returns what it saved, or nothing when the reader did not tell.
    std::optional<ushort> saveAttenuation();
    std::optional<FrequencyTable> saveFrequencies();
    std::optional<QkivReaderInterface::AntennaSequence> saveAntennaSequence();

    /// Any other setting: `save(&QkivKivVornReader::epcSize, &QkivKivVornReader::setEpcSize)`.
    template <typename Reader, typename Value, typename Argument>
    std::optional<Value> save(QkivGlobal::Result (Reader::*get)(Value&), QkivGlobal::Result (Reader::*set)(Argument))
    {
        auto* reader = qobject_cast<Reader*>(m_reader.data());
        Value value{};
        if (!reader || (reader->*get)(value) != QkivGlobal::RES_OK)
            return std::nullopt;
        remember([reader, set, value] { return (reader->*set)(value); });
        return value;
    }

    /// Writes every saved value, also after a failure, and returns the first failure. The values
    /// stay saved, so this may be called again.
    QkivGlobal::Result restore();

private:
    using Write = std::function<QkivGlobal::Result()>;

    void remember(Write write);

    QPointer<QkivReaderInterface> m_reader;
    std::vector<Write> m_writes; // only to be run while m_reader is there
    bool m_restored = true;
};
