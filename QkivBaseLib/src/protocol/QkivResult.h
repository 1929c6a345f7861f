#pragma once

/// The outcomes of reader and tag operations.
namespace QkivGlobal {

enum Result {
    RES_OK = 0,
    RES_ERROR = 1, ///< not sent, refused by the reader, or answered with something unusable
    RES_DEVICE_REMOVED = 2,
    RES_NO_RESPONSE = 3,
};

/// The result of an operation on a tag; its first four values are those of Result.
enum TMIResult {
    TMI_OK = RES_OK,
    TMI_ERROR = RES_ERROR,
    TMI_DEVICE_REMOVED = RES_DEVICE_REMOVED,
    TMI_NO_RESPONSE = RES_NO_RESPONSE,
    TMI_TAG_NOT_IN_RANGE = 5,
    TMI_MEMORY_OVERRUN = 6,
    TMI_MEMORY_LOCKED = 7,
    TMI_INSUFFICIENT_POWER = 8,
    TMI_WRONG_PASSWORD = 9,
};

constexpr TMIResult toTagResult(Result result)
{
    return static_cast<TMIResult>(result);
}

} // namespace QkivGlobal
