"""A minimal passive reader on TCP, written from the protocol document, for the program to attach
to. It logs every request it takes, so that a test can see what the program asked and in which order."""

import socket
import threading
import time

import kivcommands as cmd
import kivframe
from kivframe import blob, u

TYPE_WORD = 0x81000001  # passive family, VORN RM1, the standard application
SOFTWARE_REVISION = 0x00010230
TAG_EVENT_PERIOD = 0.05  # seconds between two rounds over the tags


class Parameter:
    def __init__(self, value, access="rw", size=None):
        self.value, self.access = bytes(value), access
        self.size = len(self.value) if size is None else size


def default_parameters():
    return {
        0x0000: Parameter(b"\x02"),  # InventoryMode: standard multi-tag
        0x0001: Parameter(b"\x00\x00\x00"),
        0x0002: Parameter(b"\x01"),  # SendRssi
        0x0003: Parameter(b"\x00"),
        0x0005: Parameter(b"\x01"),  # SendFrequency
        0x0041: Parameter(b"\x05", "ro"),  # GConstant
        0xFF05: Parameter(b"\x02"),  # AntennaCount
    }


class FakeReader:
    def __init__(self, serial, name, tags, scanning=False, noise=b"", stray_replies=(), raw_events=(), silent=(),
                 pending=None):
        """tags: a list of (id bytes, antenna, rssi bytes, frequency in kHz). noise goes before
        every frame; each command of stray_replies gets a reply to another request before its own.
        raw_events are TagEvent payloads sent as they are, each round behind the tags. Commands in
        silent get no answer the first time; those in pending (command: seconds) are answered that
        late, with pending replies in between."""
        self.silent, self.pending = set(silent), dict(pending or {})
        self.answered_at = {}  # command: time.monotonic() of its last final reply
        self.serial, self.name, self.tags, self.raw_events = serial, name, list(tags), list(raw_events)
        self.noise, self.stray_replies = bytes(noise), set(stray_replies)
        self.state = cmd.SCANNING if scanning else cmd.IDLE
        self.parameters = default_parameters()
        self.heartbeat_interval = None  # seconds while on
        self.heartbeats_lost = False  # switched on by a test: no heartbeats, though they are on
        self.log = []  # (sequence, command, payload, time.monotonic()) of each request taken, in order
        self.connections = 0
        self.dropped = 0  # frames from the host that failed the CRC, the stuffing or the length
        self.statuses = set()  # status bytes of the requests taken
        self.disconnections = 0
        self.changed = threading.Condition()
        self._lock = threading.Lock()
        self._connection = None
        self._stop = threading.Event()
        self.server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(4)
        self.port = self.server.getsockname()[1]
        self._threads = [threading.Thread(target=self._accept, daemon=True),
                         threading.Thread(target=self._interrupts, daemon=True)]
        for thread in self._threads:
            thread.start()

    def close(self):
        self._stop.set()
        self.server.close()
        with self._lock:
            if self._connection is not None:
                try:
                    self._connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                self._connection.close()
        for thread in self._threads:
            thread.join(5)

    def wait_until(self, predicate, timeout):
        """Waits until predicate() holds, at most timeout seconds; returns whether it holds."""
        end = time.monotonic() + timeout
        with self.changed:
            while not predicate():
                remaining = end - time.monotonic()
                if remaining <= 0:
                    return False
                self.changed.wait(min(remaining, 0.2))
            return True

    def requests(self):
        """(sequence, command, payload) of each request so far."""
        with self.changed:
            return [entry[:3] for entry in self.log]

    def arrival(self, command):
        """When the first request of a command came, or None."""
        with self.changed:
            return next((entry[3] for entry in self.log if entry[1] == command), None)

    def _notify(self):
        with self.changed:
            self.changed.notify_all()

    def _send(self, data):
        with self._lock:
            connection = self._connection
        if connection is None:
            return
        try:
            connection.sendall(self.noise + data)
        except OSError:
            pass

    def _accept(self):
        while not self._stop.is_set():
            try:
                connection, _ = self.server.accept()
            except OSError:
                return
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self._lock:
                self._connection = connection
            with self.changed:
                self.connections += 1
                self.changed.notify_all()
            self._serve(connection)
            with self._lock:
                self._connection = None
            connection.close()
            with self.changed:
                self.disconnections += 1
                self.heartbeat_interval = None
                self.changed.notify_all()

    def _serve(self, connection):
        parser = kivframe.Parser()
        while not self._stop.is_set():
            try:
                data = connection.recv(65536)
            except OSError:
                return
            if not data:
                return
            frames = parser.feed(data)
            with self.changed:
                self.dropped = parser.dropped
            for frame in frames:
                self._answer(frame)

    def _reply(self, frame, status, payload=b""):
        self._send(kivframe.encode(frame.group, frame.code, frame.sequence, status, payload if status == kivframe.OK else b""))

    def _answer(self, frame):
        command = (frame.group, frame.code)
        with self.changed:
            self.statuses.add(frame.status)
            self.log.append((frame.sequence, command, frame.payload, time.monotonic()))
            self.changed.notify_all()
        if command in self.silent:
            self.silent.discard(command)
            return
        status, payload = self._handle(command, frame.payload)
        if command in self.pending:
            end = time.monotonic() + self.pending.pop(command)
            while time.monotonic() < end:
                self._reply(frame, kivframe.PENDING)
                time.sleep(0.2)
        if command in self.stray_replies:
            stray = kivframe.Frame(frame.group, frame.code, (frame.sequence + 0x100) % 0x10000, 0, b"")
            self._reply(stray, kivframe.OK, blob(b"Stray") if command == cmd.GET_NAME else payload)
        self._reply(frame, status, payload)
        self.answered_at[command] = time.monotonic()

    def _handle(self, command, payload):
        sizes = {cmd.SET_HEARTBEAT: 3, cmd.GET_PARAMETER: 2, cmd.ACTIVATE_NOTIFICATION: 1, cmd.DEACTIVATE_NOTIFICATION: 1}
        if command in sizes and len(payload) != sizes[command]:
            return kivframe.INVALID_ARGUMENT, b""
        fixed = {
            cmd.GET_READER_TYPE: u(TYPE_WORD, 4), cmd.GET_SERIAL_NUMBER: u(self.serial, 4),
            cmd.GET_HARDWARE_REVISION: u(1, 4), cmd.GET_SOFTWARE_REVISION: u(SOFTWARE_REVISION, 4),
            cmd.GET_BOOTLOADER_REVISION: u(0x0102, 4), cmd.GET_SYSTEM: b"\x01",
            cmd.GET_STATUS_REGISTER: u(0, 8),
            cmd.GET_BUILD_INFO: blob(b"Dec 29 2026") + blob(b"04:00:00") + blob(b"conformance"),
            cmd.GET_NAME: blob(self.name.encode()), cmd.GET_LOCATION: blob(b"Loopback"),
            (0x04, 0x04): u(0, 4), cmd.GET_ANTENNA_COUNT: b"\x02",
        }
        if command in fixed:
            return (kivframe.OK, fixed[command]) if not payload else (kivframe.INVALID_ARGUMENT, b"")
        if command == cmd.GET_STATE:
            return kivframe.OK, bytes([self.state])
        if command == cmd.SET_HEARTBEAT:
            on, interval = payload[0], int.from_bytes(payload[1:3], "big")
            if on > 1 or (on and interval == 0):
                return kivframe.INVALID_ARGUMENT, b""
            with self.changed:
                self.heartbeat_interval = interval / 1000 if on else None
            return kivframe.OK, b""
        if command == cmd.GET_PARAMETER:
            address = int.from_bytes(payload, "big")
            parameter = self.parameters.get(address)
            if parameter is None:
                return kivframe.UNKNOWN_PARAMETER, b""
            return kivframe.OK, u(address, 2) + blob(parameter.value)
        if command == cmd.SET_PARAMETER:
            reader = kivframe.PayloadReader(payload)
            try:
                address, value = reader.u(2), reader.blob()
            except ValueError:
                return kivframe.INVALID_ARGUMENT, b""
            parameter = self.parameters.get(address)
            if parameter is None:
                return kivframe.UNKNOWN_PARAMETER, b""
            if not reader.at_end() or len(value) != parameter.size:
                return kivframe.INVALID_ARGUMENT, b""
            if parameter.access == "ro":
                return kivframe.REFUSED, b""
            parameter.value = value
            return kivframe.OK, b""
        if command in (cmd.ACTIVATE_NOTIFICATION, cmd.DEACTIVATE_NOTIFICATION):
            return (kivframe.OK if payload[0] <= 6 else kivframe.INVALID_ARGUMENT), b""
        if command == cmd.START_INVENTORY:
            if len(payload) not in (0, 4):
                return kivframe.INVALID_ARGUMENT, b""
            self.state = cmd.SCANNING
            return kivframe.OK, b""
        if command == cmd.STOP_INVENTORY:
            self.state = cmd.IDLE
            return kivframe.OK, b""
        return kivframe.UNKNOWN_COMMAND, b""

    def _interrupts(self):
        last_heartbeat = next_round = time.monotonic()
        while not self._stop.wait(0.01):
            now = time.monotonic()
            interval = self.heartbeat_interval
            if interval is not None and now - last_heartbeat >= interval:
                last_heartbeat = now
                if not self.heartbeats_lost:
                    self._send(kivframe.encode(kivframe.INTERRUPT_GROUP, cmd.HEARTBEAT))
            if self.state != cmd.SCANNING or self._connection is None or now < next_round:
                continue
            next_round = now + TAG_EVENT_PERIOD
            for tag_id, antenna, rssi, frequency in self.tags:
                records = (bytes([cmd.TAG_ID]) + blob(tag_id) + bytes([cmd.RSSI]) + blob(rssi)
                           + bytes([cmd.ANTENNA]) + blob(bytes([antenna])) + bytes([cmd.FREQUENCY]) + blob(u(frequency, 3)))
                self._send(kivframe.encode(kivframe.INTERRUPT_GROUP, cmd.TAG_EVENT, 0, 0, records))
            for records in self.raw_events:
                self._send(kivframe.encode(kivframe.INTERRUPT_GROUP, cmd.TAG_EVENT, 0, 0, records))
