#pragma once

#include <QByteArray>
#include <QList>

/// Listen before talk. The times are in ms, the threshold in dBm.
struct LBT_PARAMS
{
    ushort listenTime = 0;
    ushort idleTime = 0;
    ushort maxAllocationTime = 0;
    short rssiThreshold = 0;
};

/// Restricts an inventory to the tags whose memory matches. A mask of no bits is not in use.
struct SelectionMask
{
    uchar bank = 0;
    quint32 bitAddress = 0;
    uchar bitCount = 0;
    QByteArray bytes;
};

/// A passive reader's radio and air-interface settings, in the reader's own units.
struct RF_SETTINGS
{
    QList<uint> frequencies; ///< kHz
    uchar maxFrequencyCount = 0;
    uchar frequencyMode = 0; ///< any other than 0 hops at random
    LBT_PARAMS lbt;
    ushort maxAttenuation = 0;
    ushort currentAttenuation = 0;
    short maxSensitivity = 0; ///< dBm; the best sensitivity is the smallest number
    short minSensitivity = 0;
    short currentSensitivity = 0;
    uchar modulationDepth = 0; ///< percent
    uchar linkFrequency = 0;
    uchar coding = 0;
    uchar epcSize = 0; ///< bytes; 0 is dynamic
    bool sendHandle = false;
    bool sendPC = false;
    bool sendRN16 = false;
    uchar initialQ = 0;
    uchar minQ = 0;
    uchar maxQ = 0;
    uchar qMethod = 0;
    uchar session = 0;
    uchar inventoryRounds = 0;
    SelectionMask mask1;
    SelectionMask mask2;
    bool nxpBrandId = false;
};
