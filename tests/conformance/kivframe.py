"""Frames of the reader protocol: CRC, stuffing, building frames and taking them out of a byte stream.

Written from docs/protocol.md alone, so that it can check the program's and the simulator's own
codec instead of sharing its mistakes.
"""

START = b"KIV"
PAIR = b"KI"
HEADER_SIZE = 7  # group, code, sequence, status, length
MAX_PAYLOAD = 0x800

# Statuses of a reply.
OK = 0x00
PENDING = 0x01
UNKNOWN_COMMAND = 0x10
INVALID_ARGUMENT = 0x11
UNKNOWN_PARAMETER = 0x12
REFUSED = 0x13
TAG_NOT_IN_RANGE = 0xA0
MEMORY_OVERRUN = 0xA1
MEMORY_LOCKED = 0xA2
INSUFFICIENT_POWER = 0xA3
WRONG_PASSWORD = 0xA4

INTERRUPT_GROUP = 0x90


def crc16(data):
    """CRC-16 with polynomial 1021, initial value FFFF, not reflected, no final XOR."""
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else (crc << 1)
            crc &= 0xFFFF
    return crc


def stuff(data):
    """Puts a 00 behind every 4B 49 of the unstuffed bytes."""
    out = bytearray()
    previous = None
    for byte in data:
        out.append(byte)
        if previous == 0x4B and byte == 0x49:
            out.append(0x00)
            previous = None  # the pair is used up; 4B 49 4B 49 holds two pairs, not three
        else:
            previous = byte
    return bytes(out)


def body(group, code, sequence, status, payload):
    """The unstuffed bytes behind the start mark, CRC included."""
    payload = bytes(payload)
    inner = bytes([group, code]) + sequence.to_bytes(2, "big") + bytes([status]) + len(payload).to_bytes(2, "big") + payload
    return inner + crc16(inner).to_bytes(2, "big")


def encode(group, code, sequence=0, status=0, payload=b""):
    """A frame as it is on the wire."""
    return START + stuff(body(group, code, sequence, status, payload))


class Frame:
    __slots__ = ("group", "code", "sequence", "status", "payload")

    def __init__(self, group, code, sequence, status, payload):
        self.group, self.code, self.sequence, self.status, self.payload = group, code, sequence, status, bytes(payload)

    @property
    def command(self):
        return self.group << 8 | self.code

    def is_interrupt(self):
        # A request in group 90 is answered with 10 like any unknown command: its reply is in group
        # 90 too, and only the status tells it from an interrupt.
        return self.group == INTERRUPT_GROUP and self.status == OK

    def __repr__(self):
        return "Frame(%02X %02X seq %04X status %02X payload %s)" % (
            self.group, self.code, self.sequence, self.status, self.payload.hex(" ").upper() or "-")


class Parser:
    """Takes frames out of a byte stream that may come in pieces of any size.

    Drops bytes between frames, cut frames, lengths above 2048, wrong stuffing and bad CRCs,
    and counts what it dropped so that a test can see it."""

    def __init__(self):
        self._frame = None  # unstuffed bytes behind the start mark, or None between frames
        self._last = None  # the last byte taken, stuffed stream
        self._pair_seen = False  # the last two unstuffed bytes were 4B 49
        self._trailing_zero_ok = False  # a 00 right behind a frame ending in 4B 49
        self._hunt = bytearray()  # bytes between frames, looking for a start mark
        self.dropped = 0

    def feed(self, data):
        frames = []
        for byte in data:
            frame = self._take(byte)
            if frame is not None:
                frames.append(frame)
        return frames

    def _take(self, byte):
        if self._frame is None:
            if self._trailing_zero_ok:
                self._trailing_zero_ok = False
                if byte == 0x00:
                    return None
            self._hunt.append(byte)
            if self._hunt[-3:] == START:
                self._hunt.clear()
                self._begin()
            elif len(self._hunt) > 2:
                del self._hunt[0]
            return None
        if self._pair_seen:
            self._pair_seen = False
            if byte == 0x00:
                return None
            if byte == 0x56:  # a start mark: the frame so far is cut, a new one begins
                self.dropped += 1
                self._begin()
                return None
            self.dropped += 1  # wrong stuffing
            self._frame = None
            self._hunt = bytearray([byte])
            return None
        self._frame.append(byte)
        if len(self._frame) >= 2 and self._frame[-2] == 0x4B and byte == 0x49:
            self._pair_seen = True
        if len(self._frame) == HEADER_SIZE:
            if int.from_bytes(self._frame[5:7], "big") > MAX_PAYLOAD:
                self.dropped += 1
                self._frame = None
                self._pair_seen = False
                return None
        if len(self._frame) >= HEADER_SIZE:
            length = int.from_bytes(self._frame[5:7], "big")
            if len(self._frame) == HEADER_SIZE + length + 2:
                return self._finish()
        return None

    def _begin(self):
        self._frame = bytearray()
        self._pair_seen = False

    def _finish(self):
        data = bytes(self._frame)
        self._trailing_zero_ok = self._pair_seen
        self._pair_seen = False
        self._frame = None
        if crc16(data[:-2]) != int.from_bytes(data[-2:], "big"):
            self.dropped += 1
            return None
        return Frame(data[0], data[1], int.from_bytes(data[2:4], "big"), data[4], data[HEADER_SIZE:-2])


def decode_all(data):
    """Every frame in a complete stream; for tests and examples."""
    return Parser().feed(data)


class PayloadReader:
    """Reads the fields of a payload; raises ValueError where it ends too soon."""

    def __init__(self, payload):
        self.data = bytes(payload)
        self.position = 0

    def take(self, size):
        if self.position + size > len(self.data):
            raise ValueError("payload ends at %d, %d bytes wanted at %d" % (len(self.data), size, self.position))
        chunk = self.data[self.position:self.position + size]
        self.position += size
        return chunk

    def u(self, size):
        return int.from_bytes(self.take(size), "big")

    def s(self, size):
        return int.from_bytes(self.take(size), "big", signed=True)

    def blob(self):
        return self.take(self.u(1))

    def rest(self):
        chunk = self.data[self.position:]
        self.position = len(self.data)
        return chunk

    def at_end(self):
        return self.position == len(self.data)


def u(value, size):
    return int(value).to_bytes(size, "big")


def s(value, size):
    return int(value).to_bytes(size, "big", signed=True)


def blob(data):
    data = bytes(data)
    if len(data) > 255:
        raise ValueError("a blob holds at most 255 bytes")
    return bytes([len(data)]) + data
