"""The simulated readers that the client suite talks to, and what it knows of them."""

PLAIN_TAG = "30-00-00-00-00-00-00-00-00-00-00-01"
PLAIN_TID = "E2-00-34-12-01-37-FF-00"
PLAIN_USER = "01-02-03-04-05-06-07-08"
PLAIN_USER_BYTES = 256
PROTECTED_TAG = "30-00-00-00-00-00-00-00-00-00-00-02"
ACCESS_PASSWORD = 0x11223344
NXP_TAG = "E2-80-11-00-00-00-00-00-00-00-00-03"
EXAMPLE_TAG = "E2-00-68-06"
ACTIVE_TAG = "00-00-10-02"
ACTIVE_TRIGGER = 0x08
ACTIVE_BATTERY = 12
ACTIVE_STATE = 0x0102
ACTIVE_MESSAGE_ID = 7
ACTIVE_APPLICATION_DATA = "4B-49-56-01"

TYPE_WORD = 0x81000001
SERIAL = 0x1001
HARDWARE_REVISION = 1
SOFTWARE_REVISION = 0x00010230
BOOTLOADER_REVISION = 0x0102
OLDER_SOFTWARE_REVISION = 0x00010217  # the last kernel without notifications 4 and 6
NAME = "Conformance"
LOCATION = "Lab 7"
ANTENNAS = 2

# PostDetectRead: on, TID bank, word 0, 4 bytes, no password.
POST_DETECT_READ = "01-02-00-00-04-00-00-00-00"


def hex_bytes(text):
    return bytes.fromhex(text.replace("-", ""))


def scenario():
    return {"readers": [
        {
            "label": "main", "type": hex(TYPE_WORD), "serial": hex(SERIAL), "name": NAME, "location": LOCATION,
            "antennas": ANTENNAS, "readsPerSecond": 400,
            "parameters": {"0x0002": "01", "0x0005": "01", "0x0024": "01", "0x0025": "01", "0x002E": "01",
                           "0x002F": "01", "0x0006": POST_DETECT_READ},
            "tags": [
                {"id": PLAIN_TAG, "tid": PLAIN_TID, "userBytes": PLAIN_USER_BYTES, "user": PLAIN_USER},
                {"id": PROTECTED_TAG, "accessPassword": "11-22-33-44", "killPassword": "55-66-77-88",
                 "locked": ["user", "access", "kill"], "user": "AA-BB-CC-DD"},
                {"id": NXP_TAG, "chip": "nxp"},
            ],
        },
        {
            "label": "example", "antennas": 2, "readsPerSecond": 50,
            "parameters": {"0x0002": "01", "0x0005": "00", "0x0024": "00", "0x0025": "00", "0x002E": "00",
                           "0x002F": "00"},
            "tags": [{"id": EXAMPLE_TAG, "rssi": "12-1F", "antennas": [1]}],
        },
        {
            "label": "active", "family": "active", "readsPerSecond": 50, "parameters": {"0x0002": "01"},
            "tags": [{"id": ACTIVE_TAG, "trigger": hex(ACTIVE_TRIGGER), "battery": ACTIVE_BATTERY, "state": hex(ACTIVE_STATE),
                      "messageId": ACTIVE_MESSAGE_ID, "applicationData": ACTIVE_APPLICATION_DATA}],
        },
        {"label": "boot", "system": "bootloader"},
        {"label": "restart", "parameters": {"0x0002": "01"}, "tags": [{"id": PLAIN_TAG}]},
        {"label": "slow", "measureMs": 1500},
        {"label": "older", "softwareRevision": hex(OLDER_SOFTWARE_REVISION), "antennas": 2, "readsPerSecond": 400,
         "tags": [{"id": PLAIN_TAG}]},
    ]}
