#pragma once

#include <QMap>
#include <QString>

/// What kind of reader one is, what state it is in, and the texts for both.
namespace QkivGlobal {

enum ReaderType {
    READER_ACTIVE = 0,
    READER_PASSIVE = 1,
    READER_UNKNOWN = 2,
};

enum ReaderModule {
    MODULE_VORN_RM1 = 0,
    MODULE_VORN_RM2 = 1,
    MODULE_VORN_RM3 = 2,
    MODULE_TESK_RM1 = 3,
    MODULE_TESK_RM2 = 4,
    MODULE_UNKNOWN = 5,
};

enum TagType {
    TAG_ISO6B = 0,
    TAG_GEN2 = 1,
    TAG_GEN2_NXP_READ_PROTECTED = 2,
    TAG_TESK_GEN_1_0 = 3,
    TAG_TESK_GEN_1_3 = 4,
    TAG_TESK_GEN_2_0 = 5,
    TAG_TESK_GEN_2_0_JASKEL = 6,
    TAG_UNKNOWN = 7,
};

enum HandlerState {
    STATE_ONLINE = 0,
    STATE_OFFLINE = 1,
    STATE_RESTARTING = 2,
    STATE_NOT_RESPONDING = 3,
    STATE_UNKNOWN_ERROR = 4,
};

enum HandlerAction {
    ACTION_OFFLINE = 0,
    ACTION_IDLE = 1,
    ACTION_SCANNING = 2,
    ACTION_WAITING = 3,
};

enum ReaderSystem {
    SYSTEM_BOOTLOADER = 0,
    SYSTEM_FIRMWARE = 1,
};

QString readerModuleToString(ReaderModule module);
QString tagTypeToString(TagType type);
QString handlerStateToString(HandlerState state);
QString handlerActionToString(HandlerAction action);
QString readerSystemToString(ReaderSystem system);

/// The names of the memory banks by number; empty for tag types without named banks.
QMap<uint, QString> availableMemoryBanks(TagType type);

} // namespace QkivGlobal
