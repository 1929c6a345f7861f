"""The program's side of the protocol, checked with a minimal reader of the suite's own that the
real program attaches to over TCP; what it shows is read through its web server."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kivcommands as cmd  # noqa: E402
from fakereader import FakeReader  # noqa: E402
from runner import Checks, run as run_tests  # noqa: E402
from program_process import Program, missing_tools, rows  # noqa: E402

ATTACH_TIMEOUT = 60  # seconds; a sanitizer build starts slowly
SHOW_TIMEOUT = 30

# The second id holds a start mark, which only its stuffing keeps from posing as a frame.
TAGS = [(bytes.fromhex("300000000000000000000A01"), 1, b"\x12\x1F", 866900),
        (bytes.fromhex("30004B4956000000004B4902"), 2, b"\x08\x10", 867500)]
# Events by the rules of the record table: (payload, the antenna it is shown under, or None when dropped).
RAW_EVENTS = [
    (bytes.fromhex("01 0C 300000000000000000000A03 7F 02 AB CD 05 01 01"), 1),  # an unknown record is skipped
    (bytes.fromhex("01 0C 300000000000000000000A04 02 03 01 02 03 05 01 02"), 2),  # RSSI of another size is ignored
    (bytes.fromhex("01 0C 300000000000000000000A05 05 01 01 05 01 02"), 2),  # the last of two records counts
    (bytes.fromhex("01 04 DEAD0001 05 02 00 01"), None),  # a known record of the wrong size
    (bytes.fromhex("01 04 DEAD0002 05 01 01 02 05 12"), None),  # a cut record
    (bytes.fromhex("05 01 01 02 02 12 1F"), None),  # no tag id
]
# Bytes between frames that a receiver drops: no start mark, though it begins like one.
NOISE = b"\x00KIX\xFF"


def dashed(data):
    return "-".join("%02X" % byte for byte in data)


class AttachedProgram:
    """A fake reader that scans from the start, and the program attached to it with its web server on."""

    def __init__(self, test_class):
        self.name = "KIV conformance %d" % os.getpid()
        self.reader = FakeReader(0x00C0FFEE, self.name, TAGS, scanning=True, noise=NOISE, stray_replies={cmd.GET_NAME},
                                 raw_events=[payload for payload, _ in RAW_EVENTS], silent={cmd.GET_BUILD_INFO},
                                 pending={cmd.GET_STATUS_REGISTER: 1.5})
        test_class.addClassCleanup(self.reader.close)
        self.program = Program(["-addTcp:127.0.0.1:%d" % self.reader.port])
        test_class.addClassCleanup(self.program.stop)
        if not self.reader.wait_until(lambda: any(entry[1] == cmd.SET_HEARTBEAT for entry in self.reader.log), ATTACH_TIMEOUT):
            raise AssertionError("the program did not attach; it asked %s" % self.commands())
        self.program.switch_web_server_on(self.name)

    def commands(self):
        return ["%02X%02X" % command for _, command, _ in self.reader.requests()]

    def reader_row(self):
        found = [item for name, item in rows(self.program.tree().find("item"), "reader") if name.startswith(self.name)]
        return found[0] if found else None


class ProgramCase(Checks):
    @classmethod
    def setUpClass(cls):
        missing = missing_tools()
        if missing:
            raise unittest.SkipTest("needs " + ", ".join(missing))
        cls.attached = AttachedProgram(cls)


class AttachTest(ProgramCase):
    def settled_requests(self):
        # The settings come last; once both notifications are on, attaching is over.
        self.attached.reader.wait_until(
            lambda: sum(1 for entry in self.attached.reader.log if entry[1] == cmd.ACTIVATE_NOTIFICATION) >= 2, SHOW_TIMEOUT)
        return self.attached.reader.requests()

    def test_requests_are_whole_frames_with_status_00(self):
        self.settled_requests()
        self.assertEqual(self.attached.reader.dropped, 0, "frames that a receiver drops")
        self.assertEqual(self.attached.reader.statuses, {0})

    def test_requests_are_numbered_from_1_without_gaps(self):
        sequences = [sequence for sequence, _, _ in self.settled_requests()]
        self.assertEqual(sequences, list(range(1, len(sequences) + 1)))

    def test_identity_is_asked_in_the_documented_order_before_the_rest(self):
        commands = [command for _, command, _ in self.settled_requests()]
        identity = [cmd.GET_SERIAL_NUMBER, cmd.GET_READER_TYPE, cmd.GET_HARDWARE_REVISION, cmd.GET_SOFTWARE_REVISION,
                    cmd.GET_BOOTLOADER_REVISION, cmd.GET_SYSTEM]
        later = [cmd.GET_BUILD_INFO, cmd.GET_STATE, cmd.GET_STATUS_REGISTER, cmd.GET_NAME, cmd.GET_LOCATION]
        remaining = iter(commands)
        missing = [command for command in identity + later if command not in remaining]  # in order, as a subsequence
        self.assertEqual(missing, [], "asked: %s" % self.attached.commands())

    def test_connecting_asks_the_type_first_and_then_the_identity(self):
        # The fake reader answers the first GetReaderType, so no further one comes before the identity.
        commands = [command for _, command, _ in self.settled_requests()]
        self.assertEqual(commands[:7], [cmd.GET_READER_TYPE, cmd.GET_SERIAL_NUMBER, cmd.GET_READER_TYPE,
                                        cmd.GET_HARDWARE_REVISION, cmd.GET_SOFTWARE_REVISION,
                                        cmd.GET_BOOTLOADER_REVISION, cmd.GET_SYSTEM])

    def test_a_request_without_answer_is_not_sent_again_and_pending_replies_extend_the_wait(self):
        # GetBuildInfo got no answer, and GetStatusRegister came after 1.5 s of pending replies.
        commands = [command for _, command, _ in self.settled_requests()]
        self.assertEqual(commands.count(cmd.GET_BUILD_INFO), 1, "GetBuildInfo was sent again")
        self.assertEqual(commands.count(cmd.GET_STATUS_REGISTER), 1)
        reader = self.attached.reader
        following = commands[commands.index(cmd.GET_STATUS_REGISTER) + 1]
        self.assertGreater(reader.arrival(following), reader.answered_at[cmd.GET_STATUS_REGISTER],
                           "the next request came before the late reply")

    def test_heartbeat_is_switched_on_at_1000_ms_and_the_settings_are_read(self):
        requests = self.settled_requests()
        self.assertIn((cmd.SET_HEARTBEAT, b"\x01\x03\xE8"), [(c, p) for _, c, p in requests])
        after = [(c, p) for _, c, p in requests[[c for _, c, _ in requests].index(cmd.SET_HEARTBEAT):]]
        settings = [(cmd.GET_ANTENNA_COUNT, b""), (cmd.GET_PARAMETER, b"\x00\x02"), (cmd.GET_PARAMETER, b"\x00\x00"),
                    (cmd.GET_PARAMETER, b"\x00\x05"), (cmd.GET_PARAMETER, b"\x00\x41"),
                    (cmd.ACTIVATE_NOTIFICATION, b"\x04"), (cmd.ACTIVATE_NOTIFICATION, b"\x06")]
        remaining = iter(after)
        self.assertEqual([request for request in settings if request not in remaining], [], "settings asked: %s" % after)

    def test_reader_row_shows_the_name_and_location_it_was_given_not_a_stray_reply(self):
        row = self.attached.reader_row()
        self.assertIsNotNone(row)
        self.assertEqual(row.findtext("content/name"), self.attached.name + " @ Loopback")

    def test_a_scan_shows_each_tag_under_its_antenna_and_drops_broken_events(self):
        expected = {}
        for tag_id, antenna, _, _ in TAGS:
            expected.setdefault("Antenna # %d" % antenna, set()).add(dashed(tag_id))
        for payload, antenna in RAW_EVENTS:
            if antenna is not None:
                expected["Antenna # %d" % antenna].add(dashed(payload[2:2 + payload[1]]))

        def shown():
            row = self.attached.reader_row()
            if row is None:
                return None
            found = {name: {tag for tag, _ in rows(antenna, "tag")} for name, antenna in rows(row, "antenna")}
            return found if all(found.get(name, set()) >= tags for name, tags in expected.items()) else None

        deadline = time.monotonic() + SHOW_TIMEOUT
        while time.monotonic() < deadline and not shown():
            time.sleep(0.2)
        row = self.attached.reader_row()
        # The broken events came in the same rounds, so they have had their chance to show.
        self.assertEqual(shown(), expected, "the tree: %s" % (row and [(n, [t for t, _ in rows(a, "tag")]) for n, a in rows(row, "antenna")]))


class HeartbeatLossTest(ProgramCase):
    def test_a_reader_without_heartbeats_is_dropped_after_four_intervals_and_its_row_stays(self):
        attached = self.attached
        reader = attached.reader
        self.assertTrue(reader.wait_until(lambda: attached.reader_row() is not None and rows(attached.reader_row(), "antenna"),
                                          SHOW_TIMEOUT))
        self.assertEqual(reader.disconnections, 0)
        reader.heartbeats_lost = True
        lost_at = time.monotonic()
        self.assertTrue(reader.wait_until(lambda: reader.disconnections > 0, 30), "the connection outlived the heartbeats")
        # Four intervals of 1000 ms, less the one that may have just begun.
        self.assertGreaterEqual(time.monotonic() - lost_at, 2.5, "dropped before four intervals had passed")
        self.assertIsNotNone(attached.reader_row(), "the offline reader's row went away")


def main():
    return run_tests(unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]))


if __name__ == "__main__":
    sys.exit(main())
