"""A host's end of the reader protocol over TCP, as a test needs it: one request open at a time,
replies matched by command and sequence number, interrupts kept apart for the test to look at."""

import queue
import socket
import threading
import time

import kivframe

REPLY_TIMEOUT = 1.0  # seconds
BOOTLOADER_TIMEOUT = 5.0
MOST_WAITS = 30  # pending replies restart the wait, but a request never lasts longer than this many waits


def shown_address(host, port):
    return ("[%s]:%d" if ":" in host else "%s:%d") % (host, port)


class Client:
    def __init__(self, host, port, connect_timeout=5.0):
        self.address = (host, port)
        self.sock = socket.create_connection((host, port), timeout=connect_timeout)
        self.sock.settimeout(None)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.parser = kivframe.Parser()
        self.replies = queue.Queue()
        self.interrupts = queue.Queue()
        self.sequence = 0
        self.closed = threading.Event()
        self.dropped_replies = []  # replies of other requests, late or stray
        self.pending_seen = 0
        self.raw = bytearray()  # everything received, as it was on the wire
        self._raw_lock = threading.Lock()
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
        self._thread.join(5)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _read(self):
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                with self._raw_lock:
                    self.raw += data
                for frame in self.parser.feed(data):
                    (self.interrupts if frame.is_interrupt() else self.replies).put(frame)
        except OSError:
            pass
        self.closed.set()

    def received(self):
        with self._raw_lock:
            return bytes(self.raw)

    def next_sequence(self):
        self.sequence = self.sequence % 0xFFFF + 1
        return self.sequence

    def send_raw(self, data):
        self.sock.sendall(bytes(data))

    def request(self, group, code, payload=b"", timeout=REPLY_TIMEOUT, sequence=None, status=0):
        """Sends a request and returns its final reply, or None when none came in time."""
        if sequence is None:
            sequence = self.next_sequence()
        self.send_raw(kivframe.encode(group, code, sequence, status, payload))
        return self.await_reply(group, code, sequence, timeout)

    def await_reply(self, group, code, sequence, timeout=REPLY_TIMEOUT):
        end_of_all = time.monotonic() + MOST_WAITS * timeout
        deadline = time.monotonic() + timeout
        while True:
            now = time.monotonic()
            remaining = min(deadline, end_of_all) - now
            if remaining <= 0:
                return None
            try:
                frame = self.replies.get(timeout=remaining)
            except queue.Empty:
                return None
            if (frame.group, frame.code, frame.sequence) != (group, code, sequence):
                self.dropped_replies.append(frame)
                continue
            if frame.status == kivframe.PENDING:
                self.pending_seen += 1
                deadline = time.monotonic() + timeout
                continue
            return frame

    def wait_for_interrupt(self, predicate, timeout):
        """The first interrupt from now on for which predicate holds, or None by the deadline.
        Interrupts passed over on the way are lost to later calls."""
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            try:
                frame = self.interrupts.get(timeout=remaining)
            except queue.Empty:
                return None
            if predicate(frame):
                return frame

    def drain_interrupts(self):
        frames = []
        while True:
            try:
                frames.append(self.interrupts.get_nowait())
            except queue.Empty:
                return frames

    def interrupts_for(self, seconds):
        """Every interrupt that comes within the given time."""
        deadline = time.monotonic() + seconds
        frames = []
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return frames
            try:
                frames.append(self.interrupts.get(timeout=remaining))
            except queue.Empty:
                return frames

