"""The commands, parameters and tag event records of the reader protocol, as tables and decoders."""

import kivframe
from kivframe import PayloadReader

# Commands as (group, code).
GET_READER_TYPE = (0x01, 0x01)
GET_SERIAL_NUMBER = (0x01, 0x02)
GET_HARDWARE_REVISION = (0x01, 0x03)
GET_SOFTWARE_REVISION = (0x01, 0x04)
GET_BOOTLOADER_REVISION = (0x01, 0x05)
GET_SYSTEM = (0x01, 0x06)
GET_STATE = (0x01, 0x07)
GET_STATUS_REGISTER = (0x01, 0x08)
GET_BUILD_INFO = (0x01, 0x09)
GET_NAME = (0x01, 0x0A)
SET_NAME = (0x01, 0x0B)
GET_LOCATION = (0x01, 0x0C)
SET_LOCATION = (0x01, 0x0D)
SET_HEARTBEAT = (0x02, 0x01)
GET_PARAMETER = (0x02, 0x02)
SET_PARAMETER = (0x02, 0x03)
SAVE_SETTINGS = (0x02, 0x04)
RESTORE_FACTORY_SETTINGS = (0x02, 0x05)
ACTIVATE_NOTIFICATION = (0x02, 0x06)
DEACTIVATE_NOTIFICATION = (0x02, 0x07)
REBOOT = (0x03, 0x01)
SWITCH_SYSTEM = (0x03, 0x02)
BOOTLOADER = (0x03, 0xFF)
GET_FREQUENCIES = (0x05, 0x03)
SET_ANTENNA_POWER = (0x05, 0x09)
GET_ANTENNA_COUNT = (0x05, 0x0A)
ANALYZE = (0x05, 0x0E)
START_INVENTORY = (0x06, 0x01)
STOP_INVENTORY = (0x06, 0x02)
READ_TAG = (0x06, 0x03)
WRITE_TAG = (0x06, 0x04)
LOCK_TAG = (0x06, 0x05)
KILL_TAG = (0x06, 0x06)
READ_BY_HANDLE = (0x06, 0x07)
CUSTOM_TAG_COMMAND = (0x06, 0x08)
ACKNOWLEDGE_TAG = (0x06, 0x09)

# Interrupt codes of group 90.
HEARTBEAT = 0x01
TAG_EVENT = 0x02
STATE_CHANGED = 0x03
STATUS_REGISTER_CHANGED = 0x04
GPIO_CHANGED = 0x05
NOTIFICATION = 0x06

INTERRUPT_SIZES = {HEARTBEAT: 0, STATE_CHANGED: 1, STATUS_REGISTER_CHANGED: 8, GPIO_CHANGED: 4}

IDLE, SCANNING, WAITING = 0, 1, 2

PASSIVE_FAMILY_BYTES = (0x80, 0x81, 0x82, 0x83, 0xFF)
ACTIVE_FAMILY_BYTE = 0x02


def family_of(type_word):
    top = type_word >> 24
    if top == ACTIVE_FAMILY_BYTE:
        return "active"
    if top in PASSIVE_FAMILY_BYTES:
        return "passive"
    return "unknown"


def kernel_of(software_revision):
    """The kernel's version without the test-build bit, for the gates that ignore it."""
    return software_revision & 0x7FFF


class Parameter:
    def __init__(self, address, name, size, access, gate=0, write_size=None, low=None, high=None):
        self.address, self.name, self.access, self.gate = address, name, access, gate
        self.size = size  # bytes, "any", or ("min", n)
        self.write_size = write_size if write_size is not None else size
        self.out_of_range = (low, high)  # a one-byte value out of range, for a write that must be refused

    def exists_on(self, kernel):
        return kernel >= self.gate

    def fits(self, value):
        if self.size == "any":
            return True
        if isinstance(self.size, tuple):
            return len(value) >= self.size[1]
        return len(value) == self.size


PASSIVE_PARAMETERS = [
    Parameter(0x0000, "InventoryMode", 1, "rw", high=5),
    Parameter(0x0001, "PowerSafe", 3, "rw"),
    Parameter(0x0002, "SendRssi", 1, "rw"),
    Parameter(0x0003, "TagIdHandler", 1, "rw", high=3),
    Parameter(0x0005, "SendFrequency", 1, "rw", gate=0x0109),
    Parameter(0x0006, "PostDetectRead", 9, "rw", gate=0x0207),
    Parameter(0x0007, "PowerSafeCount", 2, "rw", gate=0x0212),
    Parameter(0x0010, "TestFrequency", 3, "rw"),
    Parameter(0x0011, "TestRssi", 3, "ro"),
    Parameter(0x0020, "LinkFrequency", 1, "rw", gate=0x0020, high=7),
    Parameter(0x0021, "Coding", 1, "rw", gate=0x0020, high=4),
    Parameter(0x0022, "ModulationDepth", 1, "rw"),
    Parameter(0x0023, "EpcSize", 1, "rw", gate=0x0107),
    Parameter(0x0024, "SendHandle", 1, "rw", gate=0x0117),
    Parameter(0x0025, "SendPc", 1, "rw", gate=0x0117),
    Parameter(0x0026, "QValues", 3, "rw", gate=0x0201),
    Parameter(0x0027, "QMethod", 1, "rw", gate=0x0201, high=2),
    Parameter(0x0028, "Session", 1, "rw", gate=0x0201, high=4),
    Parameter(0x0029, "InventoryRounds", 1, "rw", gate=0x0201),
    Parameter(0x002A, "SelectionMask1", ("min", 6), "rw", gate=0x0206),
    Parameter(0x002B, "SelectionMask2", ("min", 6), "rw", gate=0x0206),
    Parameter(0x002C, "ReadBlockSize", 1, "rw"),
    Parameter(0x002D, "LongPreamble", 1, "rw"),
    Parameter(0x002E, "SendRn16", 1, "rw", gate=0x0221),
    Parameter(0x002F, "QueryNxpBrandId", 1, "rw", gate=0x0221),
    Parameter(0x0041, "GConstant", 1, "ro"),
    Parameter(0xFF00, "RegisterDump", "any", "ro", gate=0x0108),
    Parameter(0xFF01, "MinimumAttenuation", 1, "stored"),
    Parameter(0xFF02, "FrequencyOffset", 3, "stored"),
    Parameter(0xFF03, "DefaultFrequencyList", 1, "stored"),
    Parameter(0xFF04, "DefaultModulatorSettings", 4, "stored"),
    Parameter(0xFF05, "AntennaCount", 1, "rw", low=0),
    Parameter(0xFF06, "AutoReflectedPower", 4, "stored"),
    Parameter(0xFF84, "OadPinMode", 1, "rw"),
    Parameter(0xFF85, "Tari", 4, "rw"),
    Parameter(0xFF86, "Modulator", 9, "rw"),
    Parameter(0xFF87, "Predistortion", 251, "rw", write_size=1),
]
BOOL_PARAMETERS = {"SendRssi", "SendFrequency", "SendHandle", "SendPc", "LongPreamble", "SendRn16", "QueryNxpBrandId"}

# Up to kernel 0107 only; RegisterDump takes its place from 0108 on.
LEGACY_REGISTER_DUMP = 0x0040

# Addresses that no reader of either family has.
UNKNOWN_PARAMETERS = (0x0004, 0x0042, 0x1234, 0xFFFF)

ACTIVE_PARAMETERS = [
    Parameter(0x0002, "SendRssi", 1, "rw"),
    Parameter(0x0030, "DifsInterval", 2, "rw", gate=0x0006),
    Parameter(0x0031, "SifsInterval", 2, "rw", gate=0x0006),
    Parameter(0x0032, "MaxBackoffInterval", 2, "rw", gate=0x0006),
    Parameter(0x0033, "MaxTxRetries", 2, "rw", gate=0x0006),
    Parameter(0x0034, "DeviceAddress", 1, "rw"),
    Parameter(0xFF02, "FrequencyOffset", 3, "stored"),
]

# Notification id: the size of its value.
PASSIVE_NOTIFICATION_SIZES = {0: 1, 1: 3, 2: 0, 3: 2, 4: 1, 5: 3, 6: 4}
# Antenna changed and reflected power error, from kernel 0218 on.
ANTENNA_NOTIFICATIONS = (4, 6)
ANTENNA_NOTIFICATIONS_KERNEL = 0x0218


def passive_notifications(kernel):
    """The notification ids that a passive reader of this kernel has."""
    return [id for id in PASSIVE_NOTIFICATION_SIZES if kernel >= ANTENNA_NOTIFICATIONS_KERNEL or id not in ANTENNA_NOTIFICATIONS]

# Tag event record types.
TAG_ID, RSSI, MEMORY, TRIGGER, ANTENNA, FREQUENCY, HANDLE, STATE, BATTERY, PC_WORD, MESSAGE_ID, RN16, BRAND_ID, APPLICATION_DATA = range(1, 0x0F)
RECORD_SIZES = {TRIGGER: 4, ANTENNA: 1, FREQUENCY: 3, HANDLE: 2, STATE: 2, BATTERY: 1, PC_WORD: 2, MESSAGE_ID: 1, RN16: 2, BRAND_ID: 2}


def record_types(payload):
    """The types of an event's records in their order, duplicates included."""
    reader = PayloadReader(payload)
    types = []
    while not reader.at_end():
        types.append(reader.u(1))
        reader.blob()
    return types


def parse_records(payload):
    """The records of a TagEvent as a dict type -> value, the last of a type winning; raises
    ValueError on a cut record. Records of unknown type stay in the dict, for the test to see."""
    reader = PayloadReader(payload)
    records = {}
    while not reader.at_end():
        record_type = reader.u(1)
        records[record_type] = reader.blob()
    return records


def check_records(records, family):
    """What is wrong with the records of one event by the record table, or an empty list."""
    faults = []
    if TAG_ID not in records:
        faults.append("no tag id")
    for record_type, value in records.items():
        if record_type in RECORD_SIZES and len(value) != RECORD_SIZES[record_type]:
            faults.append("record %02X has %d bytes, not %d" % (record_type, len(value), RECORD_SIZES[record_type]))
        if record_type == MEMORY and len(value) < 3:
            faults.append("memory record of %d bytes" % len(value))
        if record_type == RSSI:
            wanted = 2 if family == "passive" else 1
            if len(value) != wanted:
                faults.append("RSSI record of %d bytes on the %s family" % (len(value), family))
            elif family == "passive" and any(level > 0x20 for level in value):
                faults.append("RSSI level above 20: %s" % value.hex())
        if record_type == ANTENNA and len(value) == 1 and value[0] == 0:
            faults.append("antenna 0")
    return faults


def password(value=0):
    return kivframe.u(value, 4)


def tag_address(tag_id, bank, address, secret=0):
    return kivframe.blob(tag_id) + kivframe.u(bank, 1) + kivframe.u(address, 2) + password(secret)


def read_tag(tag_id, bank, address, count, secret=0):
    return tag_address(tag_id, bank, address, secret) + kivframe.u(count, 1)


def write_tag(tag_id, bank, address, data, secret=0):
    return tag_address(tag_id, bank, address, secret) + bytes(data)


def lock_tag(tag_id, mode, space, secret=0):
    return kivframe.blob(tag_id) + kivframe.u(mode, 1) + kivframe.u(space, 1) + password(secret)


# Gen2 banks, and the lock's spaces, which are numbered otherwise.
RESERVED_BANK, EPC_BANK, TID_BANK, USER_BANK = 0, 1, 2, 3
SPACE_KILL, SPACE_ACCESS, SPACE_EPC, SPACE_TID, SPACE_USER = 0, 1, 2, 3, 4
UNLOCK, LOCK, PERMALOCK, LOCK_AND_PERMALOCK = 0, 1, 2, 3


# Upload frames of the bootloader; their words are little-endian.
UPLOAD_START, UPLOAD_DATA, UPLOAD_ERROR = 0x55, 0x88, 0x33
FLAG_OK, FLAG_FINISH, FLAG_ERROR, FLAG_RESET = 0x66, 0xF0, 0x99, 0x0F
DATA_CHUNK = 240
IMAGE_HEAD = 65


def make_image(hardware, software, type_word, body):
    """A firmware image: header words, the body's length, 49 bytes for the bootloader, the body and
    the 256 bytes behind it."""
    head = b"".join(word.to_bytes(4, "little") for word in (hardware, software, type_word, len(body)))
    return head + bytes(49) + bytes(body) + bytes(256)


def start_frame(image, words=None):
    words = image[:12] if words is None else b"".join(word.to_bytes(4, "little") for word in words)
    return bytes([UPLOAD_START]) + words + bytes(4) + image[12:65]


def data_frames(image):
    payload = image[IMAGE_HEAD:]
    return [payload[offset:offset + DATA_CHUNK] for offset in range(0, len(payload), DATA_CHUNK)]
