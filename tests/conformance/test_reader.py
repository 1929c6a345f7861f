"""The reader's side of the protocol, checked as a client: against the suite's own simulated
readers (run without arguments, as CTest does) or against any reader (see scripts/conformance)."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kivcommands as cmd  # noqa: E402
import kivframe  # noqa: E402
import runner  # noqa: E402
import scenario  # noqa: E402
from kivclient import BOOTLOADER_TIMEOUT, Client, shown_address  # noqa: E402
from runner import Checks, Expectation, Mismatch, ReaderSilent  # noqa: E402
from kivframe import blob, u  # noqa: E402

ON_SIMULATOR = "CONFORMANCE_READER" not in os.environ
EVENT_DEADLINE = 10.0  # seconds to wait for interrupts that must come
SCENARIO_HINT = ("they need the suite's own scenario, in tests/conformance/scenario.py: run python3"
                 " tests/conformance/test_reader.py without an address, which starts it in build/bin/vesmira-sim"
                 " (or in $VESMIRA_SIM)")
NO_TAG = "no tag in the field"
TAG_HINT = "they need a tag, and the reader heard none: put a tag in its field"


def simulator_disagrees(test):
    """For a test that the simulated reader fails although the document is plain: a known failure
    there, an ordinary test against any other reader."""
    return unittest.expectedFailure(test) if ON_SIMULATOR else test


class Target:
    """The readers under test: the simulator's, whose scenario the suite knows, or one given by address."""

    simulator = None
    addresses = {}
    families = {}  # family: the label of a reader of that family
    write = True
    tagless = False  # a scan has heard no tag, on a reader whose tags the suite does not know
    silent = None  # the address of a reader that has stopped answering

    @classmethod
    def known(cls):
        return cls.simulator is not None

    @classmethod
    def address(cls, label):
        return cls.addresses.get(label)


def hx(text):
    return scenario.hex_bytes(text)


def request_text(command, payload=b""):
    return ("%02X%02X %s" % (*command, bytes(payload).hex(" ").upper())).rstrip()


class Status(int):
    """A reply's status, shown as the document writes it."""

    def shown(self):
        return "status %02X" % self

    @classmethod
    def like(cls, value):
        return cls(value) if isinstance(value, int) else value


class ReaderCase(Checks):
    label = "main"
    reader_family = None  # for checks of one family: they run on the reader of that family

    def setUp(self):
        if self.reader_family is not None:
            self.label = Target.families.get(self.reader_family)
            if self.label is None:
                self.skipTest("%s family only" % self.reader_family)
        if Target.address(self.label) is None:
            runner.skip(self, "no reader '%s' here" % self.label, SCENARIO_HINT)

    def connect(self, label=None):
        client = Client(*Target.address(label or self.label))
        self.addCleanup(client.close)
        return client

    def need_known(self):
        if not Target.known():
            runner.skip(self, "needs the suite's own scenario", SCENARIO_HINT)

    def need_write(self):
        if not Target.write:
            self.skipTest("writes only with --write")

    def answered(self, client, frame, wanted="a reply"):
        """The reply that came; fails the check when none came, and ends the run when the reader
        does not even answer GetReaderType any more."""
        if frame is None:
            if Target.silent is None and client.request(*cmd.GET_READER_TYPE) is None:
                Target.silent = shown_address(*client.address)
            if Target.silent is not None:
                raise ReaderSilent(Target.silent)
            raise Mismatch(Expectation(wanted), Expectation("none"))
        return frame

    def reply(self, client, command, payload=b"", **options):
        if Target.silent is not None:
            raise ReaderSilent(Target.silent)
        frame = self.answered(client, client.request(*command, payload, **options),
                              "a reply to " + request_text(command, payload))
        self.assertEqual(client.dropped_replies, [], "replies that repeat no open request")
        if frame.status != kivframe.OK:
            self.assertEqual(frame.payload, b"", "only an OK reply has a payload: %r" % frame)
        return frame

    def ok(self, client, command, payload=b"", **options):
        frame = self.reply(client, command, payload, **options)
        if frame.status != kivframe.OK:
            raise Mismatch(Expectation("OK to " + request_text(command, payload)), Status(frame.status))
        return frame.payload

    def status(self, client, command, payload=b"", **options):
        return Status(self.reply(client, command, payload, **options).status)

    def word(self, client, command):
        payload = self.ok(client, command)
        self.assertEqual(len(payload), 4, "bytes in the reply to " + request_text(command))
        return int.from_bytes(payload, "big")

    def family(self, client):
        return cmd.family_of(self.word(client, cmd.GET_READER_TYPE))

    def kernel(self, client):
        return cmd.kernel_of(self.word(client, cmd.GET_SOFTWARE_REVISION))

    def parameter(self, client, address):
        payload = self.ok(client, cmd.GET_PARAMETER, u(address, 2))
        reader = kivframe.PayloadReader(payload)
        self.assertEqual(reader.u(2), address, "the reply names another parameter")
        value = reader.blob()
        self.assertTrue(reader.at_end(), "the value does not fill the reply: %s" % payload.hex(" "))
        return value

    def set_parameter(self, client, address, value):
        return self.status(client, cmd.SET_PARAMETER, u(address, 2) + blob(value))

    def events(self, client, count, deadline=EVENT_DEADLINE):
        """The payloads of the next count tag events, and every other interrupt on the way."""
        events, others = [], []
        end = time.monotonic() + deadline
        while len(events) < count:
            frame = client.wait_for_interrupt(lambda _: True, end - time.monotonic())
            if frame is None:
                break
            (events if frame.code == cmd.TAG_EVENT else others).append(frame)
        return events, others

    def need_tags(self, heard):
        """Skips a check that needs tags on a reader that has heard none. The suite's own readers
        have tags in their fields, so there it fails."""
        if Target.known() or heard:
            return
        Target.tagless = True
        runner.skip(self, NO_TAG, TAG_HINT)

    def scan(self, client, count):
        """Starts an inventory, takes count tag events and stops it again."""
        if Target.tagless:
            self.need_tags(False)  # one wait in vain is enough
        client.drain_interrupts()
        self.assertEqual(self.ok(client, cmd.START_INVENTORY), b"")
        try:
            events, others = self.events(client, count)
        finally:
            self.ok(client, cmd.STOP_INVENTORY)
        self.need_tags(events)
        self.assertEqual(len(events), count, "too few tag events in %s s" % EVENT_DEADLINE)
        for frame in others:
            self.assertEqual((frame.sequence, frame.status), (0, 0), frame)
            if frame.code in cmd.INTERRUPT_SIZES:
                self.assertEqual(len(frame.payload), cmd.INTERRUPT_SIZES[frame.code], frame)
            if frame.code == cmd.STATE_CHANGED:
                self.assertLessEqual(frame.payload[0], cmd.WAITING, frame)
        return events, others


class FrameExamplesTest(Checks):
    """The literal bytes of the document against this suite's own codec, which the rest relies on."""

    def test_crc_check_value(self):
        self.assertEqual(kivframe.crc16(b"123456789"), 0x29B1)

    def test_documented_frames_encode_to_their_bytes(self):
        cases = [
            ("4B 49 56 01 01 00 01 00 00 00 7A BB", (0x01, 0x01, 0x0001, 0x00, "")),
            ("4B 49 56 01 01 00 01 00 00 04 81 00 00 01 16 7B", (0x01, 0x01, 0x0001, 0x00, "81000001")),
            ("4B 49 56 01 0B 00 02 00 00 04 03 4B 49 00 56 0A 85", (0x01, 0x0B, 0x0002, 0x00, "034B4956")),
            ("4B 49 56 01 07 00 9D 00 00 01 01 4B 49 00", (0x01, 0x07, 0x009D, 0x00, "01")),
            ("4B 49 56 06 04 12 34 A2 00 00 23 77", (0x06, 0x04, 0x1234, 0xA2, "")),
            ("4B 49 56 06 01 00 05 00 00 04 00 00 00 0A 2A 4C", (0x06, 0x01, 0x0005, 0x00, "0000000A")),
            ("4B 49 56 06 01 00 05 00 00 00 A9 0E", (0x06, 0x01, 0x0005, 0x00, "")),
            ("4B 49 56 90 03 00 00 00 00 01 00 1A B8", (0x90, 0x03, 0x0000, 0x00, "00")),
            ("4B 49 56 90 02 00 00 00 00 0D 01 04 E2 00 68 06 02 02 12 1F 05 01 01 44 63",
             (0x90, 0x02, 0x0000, 0x00, "0104E2006806020212" "1F050101")),
        ]
        for wire, (group, code, sequence, status, payload) in cases:
            with self.subTest(wire):
                self.assertEqual(kivframe.encode(group, code, sequence, status, bytes.fromhex(payload)), bytes.fromhex(wire))
                frames = kivframe.decode_all(bytes.fromhex(wire))
                self.assertEqual([(f.command, f.sequence, f.status, f.payload.hex().upper()) for f in frames],
                                 [(group << 8 | code, sequence, status, payload.upper())])

    def test_a_crc_ending_in_the_pair_is_taken_without_its_stuffing_byte(self):
        wire = bytes.fromhex("4B 49 56 01 07 00 9D 00 00 01 01 4B 49")
        self.assertEqual(len(kivframe.decode_all(wire)), 1)


class IdentityTest(ReaderCase):
    SIZES = [(cmd.GET_READER_TYPE, 4), (cmd.GET_SERIAL_NUMBER, 4), (cmd.GET_HARDWARE_REVISION, 4),
             (cmd.GET_SOFTWARE_REVISION, 4), (cmd.GET_BOOTLOADER_REVISION, 4), (cmd.GET_SYSTEM, 1),
             (cmd.GET_STATE, 1), (cmd.GET_STATUS_REGISTER, 8)]

    def test_identity_replies_have_their_sizes_and_ranges(self):
        client = self.connect()
        for command, size in self.SIZES:
            with self.subTest("%02X%02X" % command):
                self.assertEqual(len(self.ok(client, command)), size)
        self.assertEqual(self.ok(client, cmd.GET_SYSTEM), b"\x01", "a firmware answers GetSystem with 1")
        self.assertIn(self.ok(client, cmd.GET_STATE)[0], (cmd.IDLE, cmd.SCANNING, cmd.WAITING))

    def test_texts_are_blobs_that_fill_the_reply(self):
        client = self.connect()
        reader = kivframe.PayloadReader(self.ok(client, cmd.GET_BUILD_INFO))
        texts = [reader.blob().decode("utf-8") for _ in range(3)]
        self.assertTrue(reader.at_end(), "GetBuildInfo holds more than three texts")
        for command in (cmd.GET_NAME, cmd.GET_LOCATION):
            reader = kivframe.PayloadReader(self.ok(client, command))
            reader.blob().decode("utf-8")
            self.assertTrue(reader.at_end())
        self.assertEqual(len(texts), 3)

    def test_identity_is_the_scenarios(self):
        self.need_known()
        client = self.connect()
        expected = [(cmd.GET_READER_TYPE, scenario.TYPE_WORD), (cmd.GET_SERIAL_NUMBER, scenario.SERIAL),
                    (cmd.GET_HARDWARE_REVISION, scenario.HARDWARE_REVISION),
                    (cmd.GET_SOFTWARE_REVISION, scenario.SOFTWARE_REVISION),
                    (cmd.GET_BOOTLOADER_REVISION, scenario.BOOTLOADER_REVISION)]
        for command, value in expected:
            self.assertEqual(self.word(client, command), value, "%02X%02X" % command)
        self.assertEqual(self.ok(client, cmd.GET_NAME), blob(scenario.NAME.encode()))
        self.assertEqual(self.ok(client, cmd.GET_LOCATION), blob(scenario.LOCATION.encode()))

    def test_first_reply_is_the_documented_get_reader_type_example(self):
        self.need_known()
        client = self.connect()
        client.send_raw(bytes.fromhex("4B 49 56 01 01 00 01 00 00 00 7A BB"))
        self.assertIsNotNone(client.await_reply(0x01, 0x01, 0x0001))
        self.assertIn(bytes.fromhex("4B 49 56 01 01 00 01 00 00 04 81 00 00 01 16 7B"), client.received())

    def test_set_name_example_is_taken_and_read_back(self):
        self.need_write()
        client = self.connect()
        old = self.ok(client, cmd.GET_NAME)
        self.addCleanup(lambda: self.ok(self.connect(), cmd.SET_NAME, old))
        client.send_raw(bytes.fromhex("4B 49 56 01 0B 00 02 00 00 04 03 4B 49 00 56 0A 85"))
        frame = client.await_reply(0x01, 0x0B, 0x0002)
        self.assertIsNotNone(frame)
        self.assertEqual(frame.status, kivframe.OK)
        self.assertEqual(self.ok(client, cmd.GET_NAME), blob(b"KIV"))

    def test_texts_longer_than_254_bytes_are_refused(self):
        self.need_write()
        client = self.connect()
        for command, read in ((cmd.SET_NAME, cmd.GET_NAME), (cmd.SET_LOCATION, cmd.GET_LOCATION)):
            with self.subTest("%02X%02X" % command):
                old = self.ok(client, read)
                self.assertEqual(self.status(client, command, blob(b"n" * 255)), kivframe.INVALID_ARGUMENT)
                self.assertEqual(self.ok(client, read), old)
                self.ok(client, command, blob("é".encode() * 127))
                self.assertEqual(self.ok(client, read), blob("é".encode() * 127))
                self.ok(client, command, old)


class RequestsTest(ReaderCase):
    def test_sequence_number_and_status_of_a_request_carry_no_meaning(self):
        client = self.connect()
        for sequence, status in ((0x0000, 0x00), (0x0007, 0x05), (0xFFFF, 0x00), (0x4B49, 0x00)):
            with self.subTest(sequence=sequence, status=status):
                frame = self.answered(client, client.request(*cmd.GET_READER_TYPE, sequence=sequence, status=status))
                self.assertEqual((frame.sequence, frame.status, len(frame.payload)), (sequence, kivframe.OK, 4))

    def test_unknown_commands_are_answered_with_10(self):
        client = self.connect()
        # A request in the interrupt group is no exception; its reply is told from an interrupt by its status.
        for command in ((0x01, 0x7F), (0x08, 0x01), (0x06, 0x7F), (0x02, 0x00), (0x00, 0x00), (0x90, 0x01), (0x90, 0x02),
                        (0x90, 0x7F)):
            with self.subTest("%02X%02X" % command):
                self.assertEqual(self.status(client, command), kivframe.UNKNOWN_COMMAND)

    def test_payloads_of_the_wrong_size_are_answered_with_11(self):
        client = self.connect()
        cases = [(cmd.GET_READER_TYPE, b"\x00"), (cmd.GET_PARAMETER, b"\x00"), (cmd.GET_PARAMETER, b"\x00\x02\x00"),
                 (cmd.SET_HEARTBEAT, b"\x01\x03"), (cmd.GET_STATE, bytes(kivframe.MAX_PAYLOAD)),
                 (cmd.START_INVENTORY, b"\x00\x10"), (cmd.READ_TAG, b"\x01")]
        for command, payload in cases:
            with self.subTest("%02X%02X %d bytes" % (*command, len(payload))):
                self.assertEqual(self.status(client, command, payload), kivframe.INVALID_ARGUMENT)

    def test_a_long_request_is_answered_with_pending_replies_in_between(self):
        if Target.address("slow") is None:
            runner.skip(self, "no reader 'slow' here", SCENARIO_HINT)
        client = self.connect("slow")
        reader = kivframe.PayloadReader(self.ok(client, cmd.GET_FREQUENCIES))
        reader.u(1), reader.u(1)
        frequency = reader.u(3) if reader.u(1) else 866000
        reply = self.ok(client, cmd.ANALYZE, u(1, 1) + u(frequency, 3) + u(10, 2))
        self.assertEqual(len(reply), 3)
        self.assertGreaterEqual(client.pending_seen, 1, "1500 ms of measuring came without a pending reply")


class FamilyCommandsTest(ReaderCase):
    reader_family = "passive"

    def test_the_other_familys_commands_are_answered_with_10(self):
        client = self.connect()
        tag, password = blob(b"\x12\x34"), bytes(4)
        foreign = {
            "passive": [(cmd.ACKNOWLEDGE_TAG, tag)],
            "active": [(cmd.LOCK_TAG, tag + b"\x01\x04" + password), (cmd.KILL_TAG, tag + password),
                       (cmd.READ_BY_HANDLE, b"\x00\x01\x03\x00\x00" + password + b"\x02"),
                       (cmd.CUSTOM_TAG_COMMAND, b"\x04" + tag), (cmd.ANALYZE, b"\x01" + u(866000, 3) + u(0, 2))],
        }[self.family(client)]
        for command, payload in foreign:
            with self.subTest("%02X%02X" % command):
                self.assertEqual(self.status(client, command, payload), kivframe.UNKNOWN_COMMAND)


class ActiveFamilyCommandsTest(FamilyCommandsTest):
    reader_family = "active"


class RadioAndGpioTest(ReaderCase):
    """The getters of the radio and GPIO groups, which only read."""

    def test_getters_reply_with_their_documented_layout(self):
        client = self.connect()
        if self.family(client) != "passive":
            self.skipTest("passive family only")
        kernel = self.kernel(client)
        sizes = [((0x04, 0x01), 12), ((0x04, 0x02), 4), ((0x04, 0x04), 4), ((0x05, 0x01), 4), (cmd.GET_ANTENNA_COUNT, 1)]
        if kernel >= 0x0027:
            sizes.append(((0x05, 0x05), 6))
        if kernel >= 0x0107:
            sizes.append(((0x05, 0x07), 8))
        for command, size in sizes:
            with self.subTest("%02X%02X" % command):
                self.assertEqual(len(self.ok(client, command)), size)
        attenuation = kivframe.PayloadReader(self.ok(client, (0x05, 0x01)))
        maximum, current = attenuation.u(2), attenuation.u(2)
        self.assertLessEqual(current, maximum)
        reader = kivframe.PayloadReader(self.ok(client, cmd.GET_FREQUENCIES))
        reader.u(1)
        most, count = reader.u(1), reader.u(1)
        frequencies = [reader.u(3) for _ in range(count)]
        self.assertTrue(reader.at_end() and 0 < count <= most, "GetFrequencies: %d of at most %d" % (count, most))
        reader = kivframe.PayloadReader(self.ok(client, (0x05, 0x0B)))
        antennas = self.ok(client, cmd.GET_ANTENNA_COUNT)[0]
        for _ in range(reader.u(1)):
            self.assertIn(reader.u(1), range(1, antennas + 1))
            reader.u(4)
        self.assertTrue(reader.at_end(), "GetAntennaSequence holds more than its entries")
        # In kHz, a UHF channel lies between 100000 and 3000000 (decimal).
        self.assertTrue(all(100000 <= f <= 3000000 for f in frequencies), frequencies)


class MalformedInputTest(ReaderCase):
    """Whatever a receiver drops gets no answer, and the next good request is answered."""

    def assert_dropped_then_answered(self, client, garbage):
        client.send_raw(garbage)
        frame = self.answered(client, client.request(*cmd.GET_READER_TYPE),
                              "an answer to a good request after %s" % garbage[:40].hex(" ").upper())
        self.assertEqual(frame.status, kivframe.OK)
        self.assertEqual(client.dropped_replies, [], "something dropped was answered")

    def test_dropped_input_is_not_answered_and_does_not_stop_the_next_request(self):
        request = kivframe.encode(*cmd.GET_READER_TYPE, 0x0100)
        too_long = b"KIV" + kivframe.stuff(bytes([0x02, 0x02, 0x01, 0x01, 0x00, 0x08, 0x01]) + bytes(0x801 + 2))
        bad_crc = request[:-1] + bytes([request[-1] ^ 0x01])
        cases = [
            ("noise", bytes(range(0x4B)) + bytes(range(0x4C, 0x100)) * 3),
            ("a start mark's beginning", b"KIX" + b"KI\x00" + b"KKI" + b"K"),
            ("cut frame", kivframe.encode(*cmd.GET_PARAMETER, 0x0101, 0, u(0x0002, 2))[:9]),
            # Dropped once the length is read; the hunt for the next start mark goes on at once.
            ("length above 2048", too_long),
            ("bad CRC", bad_crc),
            ("bad stuffing", self.wrongly_stuffed()),
            ("start mark alone", b"KIV"),
        ]
        client = self.connect()
        for name, garbage in cases:
            with self.subTest(name):
                self.assert_dropped_then_answered(client, garbage)

    @staticmethod
    def wrongly_stuffed():
        """GetParameter for 4B49 sent without its stuffing byte, where the CRC's first byte is
        neither 00 nor 56."""
        for sequence in range(0x0200, 0x0300):
            wire = b"KIV" + kivframe.body(0x02, 0x02, sequence, 0, b"KI")
            if wire[-2] not in (0x00, 0x56):
                return wire
        raise AssertionError("no sequence number fits")

    def test_a_start_mark_inside_a_header_begins_the_next_frame(self):
        # Cut where the mark becomes the status and length, the length alone (then too long), or
        # the length's low byte and the first payload byte: a receiver that looks on only behind
        # the bytes it has taken as a length misses the request.
        client = self.connect()
        header = bytes([0x01, 0x01, 0x00, 0x01, 0x00, 0x00])
        for cut in (4, 5, 6):
            with self.subTest(cut=cut):
                sequence = client.next_sequence()
                client.send_raw(b"KIV" + header[:cut] + kivframe.encode(*cmd.GET_READER_TYPE, sequence))
                frame = self.answered(client, client.await_reply(*cmd.GET_READER_TYPE, sequence),
                                      "a reply to the frame behind the cut header")
                self.assertEqual(frame.status, kivframe.OK)
                self.assertEqual(client.dropped_replies, [], "the cut frame was answered")

    def test_a_frame_of_2048_bytes_is_taken(self):
        client = self.connect()
        self.assertEqual(self.status(client, cmd.GET_READER_TYPE, bytes(kivframe.MAX_PAYLOAD)), kivframe.INVALID_ARGUMENT)

    def test_a_frame_in_single_bytes_is_answered(self):
        client = self.connect()
        sequence = client.next_sequence()
        for byte in kivframe.encode(*cmd.GET_READER_TYPE, sequence):
            client.send_raw(bytes([byte]))
            time.sleep(0.002)  # each byte a segment of its own
        frame = self.answered(client, client.await_reply(*cmd.GET_READER_TYPE, sequence))
        self.assertEqual(frame.status, kivframe.OK)

    def test_frames_back_to_back_are_all_answered(self):
        client = self.connect()
        first, second = client.next_sequence(), client.next_sequence()
        client.send_raw(kivframe.encode(*cmd.GET_SERIAL_NUMBER, first) + kivframe.encode(*cmd.GET_READER_TYPE, second))
        self.answered(client, client.await_reply(*cmd.GET_SERIAL_NUMBER, first))
        self.answered(client, client.await_reply(*cmd.GET_READER_TYPE, second))

    def test_a_crc_ending_in_the_pair_may_lack_its_stuffing_byte(self):
        client = self.connect()
        sequence = next(s for s in range(1, 0x10000) if kivframe.crc16(kivframe.body(*cmd.GET_SERIAL_NUMBER, s, 0, b"")[:-2]) == 0x4B49)
        wire = kivframe.encode(*cmd.GET_SERIAL_NUMBER, sequence)
        self.assertEqual(wire[-3:], b"KI\x00")
        for name, first in (("with its 00", wire), ("without its 00", wire[:-1])):
            with self.subTest(name):
                follower = client.next_sequence()
                client.send_raw(first + kivframe.encode(*cmd.GET_READER_TYPE, follower))
                self.answered(client, client.await_reply(*cmd.GET_SERIAL_NUMBER, sequence))
                self.answered(client, client.await_reply(*cmd.GET_READER_TYPE, follower))


class ParameterTest(ReaderCase):
    reader_family = "passive"

    def table(self, client):
        family = self.family(client)
        if family == "unknown":
            self.skipTest("a reader of unknown family has no parameter table")
        return (cmd.PASSIVE_PARAMETERS if family == "passive" else cmd.ACTIVE_PARAMETERS), self.kernel(client)

    def test_every_listed_parameter_reads_with_its_size_or_is_unknown_before_its_gate(self):
        client = self.connect()
        table, kernel = self.table(client)
        for parameter in table:
            if isinstance(parameter.size, tuple):
                continue  # the selection masks, below
            with self.subTest(parameter.name):
                if parameter.exists_on(kernel):
                    value = self.parameter(client, parameter.address)
                    self.assertTrue(parameter.fits(value), "%d bytes: %s" % (len(value), value.hex(" ")))
                else:
                    self.assertEqual(self.status(client, cmd.GET_PARAMETER, u(parameter.address, 2)), kivframe.UNKNOWN_PARAMETER)

    def test_selection_masks_have_at_least_6_bytes(self):
        client, _ = self.passive_writes()
        table, kernel = self.table(client)
        for parameter in (p for p in table if isinstance(p.size, tuple) and p.exists_on(kernel)):
            with self.subTest(parameter.name):
                before = self.parameter(client, parameter.address)
                self.assertGreaterEqual(len(before), 6, before.hex(" "))
                self.assertEqual(self.set_parameter(client, parameter.address, bytes(5)), kivframe.INVALID_ARGUMENT)
                self.assertEqual(self.parameter(client, parameter.address), before)

    def test_legacy_register_dump_is_unknown_from_kernel_0108(self):
        # From then on the reader lacks it, and a parameter it lacks is unknown, to a write as well:
        # that it was read only where it existed does not count.
        client = self.connect()
        if self.family(client) != "passive":
            self.skipTest("passive family only")
        dropped = self.kernel(client) >= 0x0108
        status = self.status(client, cmd.GET_PARAMETER, u(cmd.LEGACY_REGISTER_DUMP, 2))
        self.assertEqual(status, kivframe.UNKNOWN_PARAMETER if dropped else kivframe.OK)
        for value in (b"", b"\x00", bytes(41)):
            with self.subTest(size=len(value)):
                self.assertEqual(self.set_parameter(client, cmd.LEGACY_REGISTER_DUMP, value),
                                 kivframe.UNKNOWN_PARAMETER if dropped else kivframe.REFUSED)

    def test_unknown_parameters_are_answered_with_12(self):
        client = self.connect()
        for address in cmd.UNKNOWN_PARAMETERS:
            with self.subTest("%04X" % address):
                self.assertEqual(self.status(client, cmd.GET_PARAMETER, u(address, 2)), kivframe.UNKNOWN_PARAMETER)
                self.assertEqual(self.set_parameter(client, address, b"\x00"), kivframe.UNKNOWN_PARAMETER)

    def test_read_only_parameters_refuse_a_write_with_13(self):
        client = self.connect()
        table, kernel = self.table(client)
        for parameter in table:
            if parameter.access == "ro" and parameter.exists_on(kernel):
                with self.subTest(parameter.name):
                    value = self.parameter(client, parameter.address)
                    self.assertEqual(self.set_parameter(client, parameter.address, value), kivframe.REFUSED)

    def test_values_of_the_wrong_size_are_refused_with_11(self):
        self.need_write()
        client = self.connect()
        table, kernel = self.table(client)
        for parameter in table:
            if parameter.access == "ro" or not parameter.exists_on(kernel) or not isinstance(parameter.write_size, int):
                continue
            before = self.parameter(client, parameter.address)
            for size in (parameter.write_size - 1, parameter.write_size + 1):
                with self.subTest(parameter.name, size=size):
                    self.assertEqual(self.set_parameter(client, parameter.address, bytes(size)), kivframe.INVALID_ARGUMENT)
                    self.assertEqual(self.parameter(client, parameter.address), before, "a refused write changed it")

    def test_writable_parameters_take_a_write_and_give_it_back(self):
        self.need_write()
        client = self.connect()
        table, kernel = self.table(client)
        for parameter in table:
            # TestFrequency reads a measurement, and Predistortion is read as a table but written as a shift.
            if parameter.access == "ro" or not parameter.exists_on(kernel) or parameter.name in ("TestFrequency", "Predistortion"):
                continue
            with self.subTest(parameter.name):
                old = self.parameter(client, parameter.address)
                # A bool is flipped, so that the read shows the write; the rest is written as read.
                # Doubt: AntennaCount reads the most the module supports but is written with the
                # number in use, so only the read value is written back.
                new = bytes([old[0] ^ 1]) if parameter.name in cmd.BOOL_PARAMETERS and old in (b"\x00", b"\x01") else old
                self.assertEqual(self.set_parameter(client, parameter.address, new), kivframe.OK)
                self.assertEqual(self.parameter(client, parameter.address), new)
                self.assertEqual(self.set_parameter(client, parameter.address, old), kivframe.OK)
                self.assertEqual(self.parameter(client, parameter.address), old)

    def test_test_frequency_is_written_in_khz_and_read_as_a_measurement(self):
        self.need_write()
        client = self.connect()
        if self.family(client) != "passive":
            self.skipTest("passive family only")
        self.assertEqual(self.set_parameter(client, 0x0010, u(866000, 3)), kivframe.OK)
        self.assertEqual(len(self.parameter(client, 0x0010)), 3)
        self.assertEqual(len(self.parameter(client, 0x0011)), 3)

    def assert_refused_without_change(self, client, cases):
        for parameter, value in cases:
            with self.subTest(parameter.name, value=value.hex()):
                before = self.parameter(client, parameter.address)
                self.assertEqual(self.set_parameter(client, parameter.address, value), kivframe.INVALID_ARGUMENT)
                self.assertEqual(self.parameter(client, parameter.address), before)

    def passive_writes(self):
        self.need_write()
        client = self.connect()
        table, kernel = self.table(client)
        if self.family(client) != "passive":
            self.skipTest("passive family only")
        return client, {p.name: p for p in table if p.exists_on(kernel)}

    def test_values_out_of_range_are_refused_with_11(self):
        client, parameters = self.passive_writes()
        most = self.parameter(client, parameters["AntennaCount"].address)[0]
        # Doubt: AntennaCount is written "from 1"; that more than the module supports is out of
        # range too is taken as the natural reading.
        cases = [("InventoryMode", 5), ("TagIdHandler", 3), ("AntennaCount", 0), ("AntennaCount", most + 1)]
        self.assert_refused_without_change(client, [(parameters[name], bytes([value])) for name, value in cases if name in parameters])

    def test_gen2_link_values_out_of_range_are_refused_with_11(self):
        client, parameters = self.passive_writes()
        cases = [(parameters[name], bytes([value])) for name, value in
                 (("LinkFrequency", 7), ("Coding", 4), ("QMethod", 2), ("Session", 4)) if name in parameters]
        if "SelectionMask1" in parameters:
            cases.append((parameters["SelectionMask1"], bytes([0x00, 0, 0, 0, 0, 8, 0xFF])))
        self.assert_refused_without_change(client, cases)


class ActiveParameterTest(ParameterTest):
    reader_family = "active"

    # The selection masks belong to the passive family.
    test_selection_masks_have_at_least_6_bytes = None
    test_gen2_link_values_out_of_range_are_refused_with_11 = None


class HeartbeatTest(ReaderCase):
    def setUp(self):
        super().setUp()
        self.client = self.connect()
        self.addCleanup(lambda: self.client.request(*cmd.SET_HEARTBEAT, b"\x00" + u(1000, 2)))

    def heartbeats(self, count, deadline=EVENT_DEADLINE):
        beats, others = [], []
        end = time.monotonic() + deadline
        while len(beats) < count:
            frame = self.client.wait_for_interrupt(lambda _: True, end - time.monotonic())
            if frame is None:
                break
            (beats if frame.code == cmd.HEARTBEAT else others).append((time.monotonic(), frame))
        return beats, others

    def test_heartbeats_come_at_their_interval_until_switched_off(self):
        self.client.drain_interrupts()
        self.ok(self.client, cmd.SET_HEARTBEAT, b"\x01" + u(100, 2))
        beats, _ = self.heartbeats(6)
        self.assertEqual(len(beats), 6)
        for _, frame in beats:
            self.assertEqual((frame.sequence, frame.status, frame.payload), (0, 0, b""))
        self.assertGreaterEqual(beats[-1][0] - beats[0][0], 5 * 0.1 * 0.5, "heartbeats come far too often")
        self.ok(self.client, cmd.SET_HEARTBEAT, b"\x00" + u(100, 2))
        # Once off, a quiet second must come; one in flight may still arrive first.
        end = time.monotonic() + EVENT_DEADLINE
        while time.monotonic() < end:
            if self.client.wait_for_interrupt(lambda f: f.code == cmd.HEARTBEAT, 1.0) is None:
                return
        self.fail("heartbeats go on after SetHeartbeat off")

    def test_an_interval_of_0_is_refused_while_on(self):
        self.assertEqual(self.status(self.client, cmd.SET_HEARTBEAT, b"\x01\x00\x00"), kivframe.INVALID_ARGUMENT)

    def test_heartbeats_go_on_while_scanning(self):
        self.ok(self.client, cmd.SET_HEARTBEAT, b"\x01" + u(100, 2))
        self.ok(self.client, cmd.START_INVENTORY)
        try:
            beats, others = self.heartbeats(6)
        finally:
            self.ok(self.client, cmd.STOP_INVENTORY)
        self.assertEqual(len(beats), 6, "heartbeats stop while scanning")
        self.need_tags(any(f.code == cmd.TAG_EVENT for _, f in others))
        self.assertTrue(any(f.code == cmd.TAG_EVENT for _, f in others), "no tag events came")


class InventoryTest(ReaderCase):
    def test_tag_events_follow_the_record_table(self):
        client = self.connect()
        family = self.family(client)
        events, others = self.scan(client, 60)
        seen = set()
        for event in events:
            with self.subTest(event=event.payload.hex(" ")):
                self.assertEqual((event.sequence, event.status), (0, 0))
                records = cmd.parse_records(event.payload)
                self.assertEqual(cmd.check_records(records, family), [])
                types = cmd.record_types(event.payload)
                self.assertEqual(len(types), len(set(types)), "a record type comes twice")
                seen |= set(records)
        self.assertFalse([f for f in others if f.code == cmd.STATE_CHANGED], "StateChanged for a start or stop that the host asked for")
        self.assertEqual(self.ok(client, cmd.GET_STATE), bytes([cmd.IDLE]))
        if Target.known():
            self.assertEqual({cmd.TAG_ID, cmd.RSSI, cmd.MEMORY, cmd.ANTENNA, cmd.FREQUENCY, cmd.HANDLE, cmd.PC_WORD,
                              cmd.RN16, cmd.BRAND_ID} - seen, set(), "record types missing")

    def test_tag_events_name_the_tags_and_channels_that_are_there(self):
        self.need_known()
        client = self.connect()
        reader = kivframe.PayloadReader(self.ok(client, cmd.GET_FREQUENCIES))
        reader.u(1), reader.u(1)
        channels = {reader.u(3) for _ in range(reader.u(1))}
        events, _ = self.scan(client, 60)
        records = [cmd.parse_records(e.payload) for e in events]
        self.assertEqual({r[cmd.TAG_ID] for r in records}, {hx(t) for t in (scenario.PLAIN_TAG, scenario.PROTECTED_TAG, scenario.NXP_TAG)})
        self.assertLessEqual({int.from_bytes(r[cmd.FREQUENCY], "big") for r in records}, channels)
        self.assertLessEqual({r[cmd.ANTENNA][0] for r in records}, set(range(1, scenario.ANTENNAS + 1)))
        self.assertEqual({r[cmd.BRAND_ID] for r in records if r[cmd.TAG_ID] == hx(scenario.NXP_TAG)}.__len__(), 1)
        self.assertNotIn(cmd.BRAND_ID, next(r for r in records if r[cmd.TAG_ID] == hx(scenario.PLAIN_TAG)))

    def test_records_agree_with_the_tags_memory_and_handle(self):
        self.need_known()
        client = self.connect()
        events, _ = self.scan(client, 20)
        plain = hx(scenario.PLAIN_TAG)
        records = next(r for r in map(lambda e: cmd.parse_records(e.payload), events) if r[cmd.TAG_ID] == plain)
        self.assertEqual(records[cmd.PC_WORD], self.ok(client, cmd.READ_TAG, cmd.read_tag(plain, cmd.EPC_BANK, 1, 2)))
        self.assertEqual(records[cmd.MEMORY], b"\x02\x00\x00" + hx(scenario.PLAIN_TID)[:4])
        handle = self.ok(client, cmd.CUSTOM_TAG_COMMAND, b"\x04" + blob(plain))
        self.assertEqual(records[cmd.HANDLE], handle[:2])

    def test_the_documented_tag_event_comes_from_its_scenario(self):
        self.need_known()
        client = self.connect("example")
        events, _ = self.scan(client, 3)
        documented = cmd.parse_records(bytes.fromhex("01 04 E2 00 68 06 02 02 12 1F 05 01 01"))
        for event in events:
            self.assertEqual(cmd.parse_records(event.payload), documented)

    def test_timed_inventory_answers_ok_before_its_state_changed(self):
        self.need_known()
        client = self.connect("example")
        client.drain_interrupts()
        client.send_raw(bytes.fromhex("4B 49 56 06 01 00 05 00 00 04 00 00 00 0A 2A 4C"))
        self.assertIsNotNone(client.await_reply(0x06, 0x01, 0x0005))
        changed = client.wait_for_interrupt(lambda f: f.code == cmd.STATE_CHANGED, EVENT_DEADLINE)
        self.assertIsNotNone(changed, "no StateChanged after a timed inventory")
        wire = client.received()
        ok = bytes.fromhex("4B 49 56 06 01 00 05 00 00 00 A9 0E")
        idle = bytes.fromhex("4B 49 56 90 03 00 00 00 00 01 00 1A B8")
        self.assertIn(ok, wire)
        self.assertIn(idle, wire)
        self.assertLess(wire.index(ok), wire.index(idle))

    def test_get_state_while_scanning_is_the_documented_reply(self):
        self.need_known()
        client = self.connect()
        self.ok(client, cmd.START_INVENTORY)
        try:
            client.send_raw(kivframe.encode(*cmd.GET_STATE, 0x009D))
            self.assertIsNotNone(client.await_reply(*cmd.GET_STATE, 0x009D))
        finally:
            self.ok(client, cmd.STOP_INVENTORY)
        self.assertIn(bytes.fromhex("4B 49 56 01 07 00 9D 00 00 01 01 4B 49 00"), client.received())

    def test_active_family_events_carry_a_one_byte_rssi_and_every_field_of_the_tag(self):
        self.need_known()
        client = self.connect("active")
        events, _ = self.scan(client, 5)
        for event in events:
            records = cmd.parse_records(event.payload)
            self.assertEqual(cmd.check_records(records, "active"), [])
            self.assertEqual(records[cmd.TAG_ID], hx(scenario.ACTIVE_TAG))
            self.assertEqual(len(records[cmd.RSSI]), 1)
            self.assertEqual(records[cmd.TRIGGER], u(scenario.ACTIVE_TRIGGER, 4))
            self.assertEqual(records[cmd.BATTERY], bytes([scenario.ACTIVE_BATTERY]))
            self.assertEqual(records[cmd.STATE], u(scenario.ACTIVE_STATE, 2))
            self.assertEqual(records[cmd.MESSAGE_ID], bytes([scenario.ACTIVE_MESSAGE_ID]))
            self.assertEqual(records[cmd.APPLICATION_DATA], hx(scenario.ACTIVE_APPLICATION_DATA))


class NotificationTest(ReaderCase):
    def test_ids_outside_the_family_are_refused_with_11(self):
        client = self.connect()
        family = self.family(client)
        ids = (7, 0x10, 0xFF) if family == "passive" else (0, 1, 6)
        for command in (cmd.ACTIVATE_NOTIFICATION, cmd.DEACTIVATE_NOTIFICATION):
            for id in ids:
                with self.subTest("%02X%02X" % command, id=id):
                    self.assertEqual(self.status(client, command, bytes([id])), kivframe.INVALID_ARGUMENT)

    def test_active_family_refuses_every_notification(self):
        label = Target.families.get("active")
        if label is None:
            self.skipTest("active family only")
        client = self.connect(label)
        for id in (0, 4, 6):
            self.assertEqual(self.status(client, cmd.ACTIVATE_NOTIFICATION, bytes([id])), kivframe.INVALID_ARGUMENT)

    def test_activated_notifications_come_with_their_sizes_and_stop_when_deactivated(self):
        client = self.connect()
        if self.family(client) != "passive":
            self.skipTest("passive family only")
        ids = cmd.passive_notifications(self.kernel(client))
        for id in ids:
            self.ok(client, cmd.ACTIVATE_NOTIFICATION, bytes([id]))
        try:
            client.drain_interrupts()
            self.ok(client, cmd.START_INVENTORY)
            found = {}
            end = time.monotonic() + EVENT_DEADLINE
            # A reader on a single channel never changes its frequency; the simulated one hops.
            wanted = {1, 2} if Target.known() else {2}
            while not wanted <= set(found) and time.monotonic() < end:
                frame = client.wait_for_interrupt(lambda f: f.code == cmd.NOTIFICATION, end - time.monotonic())
                if frame is not None:
                    self.assertGreaterEqual(len(frame.payload), 1)
                    found.setdefault(frame.payload[0], []).append(frame.payload[1:])
            self.ok(client, cmd.STOP_INVENTORY)
        finally:
            for id in ids:
                self.ok(client, cmd.DEACTIVATE_NOTIFICATION, bytes([id]))
        self.assertLessEqual(wanted, set(found), "frequency changes or ended rounds were not notified")
        for id, values in found.items():
            for value in values:
                self.assertEqual(len(value), cmd.PASSIVE_NOTIFICATION_SIZES.get(id), "notification %d: %s" % (id, value.hex()))
        client.drain_interrupts()
        _, others = self.scan(client, 40)
        self.assertEqual([f for f in others if f.code == cmd.NOTIFICATION], [], "notifications while deactivated")

    def test_switching_the_field_is_notified_with_0(self):
        self.need_write()
        client = self.connect()
        if self.family(client) != "passive":
            self.skipTest("passive family only")
        self.ok(client, cmd.ACTIVATE_NOTIFICATION, b"\x00")
        try:
            for on in (b"\x01", b"\x00"):
                with self.subTest(on=on[0]):
                    client.drain_interrupts()
                    self.ok(client, cmd.SET_ANTENNA_POWER, on)
                    frame = client.wait_for_interrupt(lambda f: f.code == cmd.NOTIFICATION and f.payload[:1] == b"\x00",
                                                      EVENT_DEADLINE)
                    self.assertIsNotNone(frame, "no notification 0")
                    self.assertEqual(frame.payload, b"\x00" + on)
        finally:
            self.ok(client, cmd.SET_ANTENNA_POWER, b"\x00")
            self.ok(client, cmd.DEACTIVATE_NOTIFICATION, b"\x00")

    def test_antenna_notifications_are_refused_with_11_before_kernel_0218(self):
        client = self.connect()
        if self.family(client) != "passive":
            self.skipTest("passive family only")
        has_them = self.kernel(client) >= cmd.ANTENNA_NOTIFICATIONS_KERNEL
        for command in (cmd.ACTIVATE_NOTIFICATION, cmd.DEACTIVATE_NOTIFICATION):
            for id in cmd.ANTENNA_NOTIFICATIONS:
                with self.subTest("%02X%02X" % command, id=id):
                    self.assertEqual(self.status(client, command, bytes([id])), kivframe.OK if has_them else kivframe.INVALID_ARGUMENT)
        if has_them:
            return
        # Refused, so none comes, although a reader on several antennas would announce each change.
        for id in cmd.ANTENNA_NOTIFICATIONS:
            self.status(client, cmd.ACTIVATE_NOTIFICATION, bytes([id]))
        _, others = self.scan(client, 40)
        self.assertEqual([f for f in others if f.code == cmd.NOTIFICATION], [], "a notification that the reader lacks")


class OlderFirmwareNotificationTest(NotificationTest):
    """The same on a reader whose firmware lacks notifications 4 and 6."""

    label = "older"
    test_active_family_refuses_every_notification = None


class FoundTagTest(ReaderCase):
    """Tag commands on whatever tag an inventory finds, for a reader whose tags the suite does not know."""

    def setUp(self):
        super().setUp()
        self.client = self.connect()
        if self.family(self.client) != "passive":
            self.skipTest("Gen2 tags are read by the passive family")
        if Target.known():
            self.tag = hx(scenario.PLAIN_TAG)
        else:
            events, _ = self.scan(self.client, 1)
            self.tag = cmd.parse_records(events[0].payload)[cmd.TAG_ID]

    def read(self, bank, address, count):
        return self.ok(self.client, cmd.READ_TAG, cmd.read_tag(self.tag, bank, address, count))

    def test_the_epc_bank_holds_the_reported_id_behind_its_pc_word(self):
        # The id is the EPC, as long as the PC word's top five bits say, in words.
        pc = self.read(cmd.EPC_BANK, 1, 2)
        self.assertEqual(len(pc), 2)
        words = pc[0] >> 3
        self.assertEqual(self.read(cmd.EPC_BANK, 2, words * 2), self.tag)

    def test_custom_tag_command_kinds_outside_1_to_5_are_refused_with_11(self):
        for kind in (0x00, 0x06, 0xFF):
            with self.subTest(kind=kind):
                payload = bytes([kind]) + blob(self.tag) + cmd.password()
                self.assertEqual(self.status(self.client, cmd.CUSTOM_TAG_COMMAND, payload), kivframe.INVALID_ARGUMENT)

    def test_an_odd_count_is_rounded_up_to_a_word(self):
        self.assertEqual(len(self.read(cmd.TID_BANK, 0, 3)), 4)

    def test_the_user_bank_takes_back_what_it_holds(self):
        self.need_write()
        old = self.read(cmd.USER_BANK, 0, 2)
        self.ok(self.client, cmd.WRITE_TAG, cmd.write_tag(self.tag, cmd.USER_BANK, 0, old))
        self.assertEqual(self.read(cmd.USER_BANK, 0, 2), old)

    def test_the_user_bank_locks_and_unlocks(self):
        # Only for a tag whose access password is zero: then the lock holds no one off, and undoing it is safe.
        self.need_write()
        self.addCleanup(lambda: self.client.request(*cmd.LOCK_TAG, cmd.lock_tag(self.tag, cmd.UNLOCK, cmd.SPACE_USER)))
        self.ok(self.client, cmd.LOCK_TAG, cmd.lock_tag(self.tag, cmd.LOCK, cmd.SPACE_USER))
        self.ok(self.client, cmd.LOCK_TAG, cmd.lock_tag(self.tag, cmd.UNLOCK, cmd.SPACE_USER))


class Gen2Test(ReaderCase):
    def setUp(self):
        super().setUp()
        self.need_known()
        self.client = self.connect()
        self.plain = hx(scenario.PLAIN_TAG)
        self.protected = hx(scenario.PROTECTED_TAG)

    def read(self, tag, bank, address, count, secret=0):
        return self.reply(self.client, cmd.READ_TAG, cmd.read_tag(tag, bank, address, count, secret))

    def test_reads_give_each_bank(self):
        cases = [(cmd.EPC_BANK, 2, 12, self.plain), (cmd.TID_BANK, 0, 8, hx(scenario.PLAIN_TID)),
                 (cmd.USER_BANK, 0, 8, hx(scenario.PLAIN_USER)), (cmd.USER_BANK, 1, 3, hx(scenario.PLAIN_USER)[2:6])]
        for bank, address, count, expected in cases:
            with self.subTest(bank=bank, address=address, count=count):
                frame = self.read(self.plain, bank, address, count)
                self.assertEqual((frame.status, frame.payload), (kivframe.OK, expected))

    def test_count_0_reads_to_the_end_of_the_bank_but_at_most_200_bytes(self):
        frame = self.read(self.plain, cmd.USER_BANK, 0, 0)
        self.assertEqual((frame.status, len(frame.payload)), (kivframe.OK, 200))
        frame = self.read(self.plain, cmd.USER_BANK, scenario.PLAIN_USER_BYTES // 2 - 4, 0)
        self.assertEqual((frame.status, len(frame.payload)), (kivframe.OK, 8))

    def test_reads_at_or_past_the_end_give_a1(self):
        words = scenario.PLAIN_USER_BYTES // 2
        for address, count in ((words, 2), (words - 1, 4), (words + 10, 0)):
            with self.subTest(address=address, count=count):
                self.assertEqual(self.read(self.plain, cmd.USER_BANK, address, count).status, kivframe.MEMORY_OVERRUN)

    def test_a_tag_that_is_not_there_gives_a0(self):
        self.assertEqual(self.read(hx("DE-AD-BE-EF"), cmd.USER_BANK, 0, 2).status, kivframe.TAG_NOT_IN_RANGE)

    def test_a_write_is_read_back(self):
        old = self.read(self.plain, cmd.USER_BANK, 4, 4).payload
        self.addCleanup(lambda: self.ok(self.client, cmd.WRITE_TAG, cmd.write_tag(self.plain, cmd.USER_BANK, 4, old)))
        self.assertEqual(self.ok(self.client, cmd.WRITE_TAG, cmd.write_tag(self.plain, cmd.USER_BANK, 4, b"\x4B\x49\x56\x00")), b"")
        self.assertEqual(self.read(self.plain, cmd.USER_BANK, 4, 4).payload, b"\x4B\x49\x56\x00")

    def test_locked_memory_and_wrong_passwords(self):
        cases = [("zeros open no lock", 0, kivframe.MEMORY_LOCKED), ("wrong password", 0x99999999, kivframe.WRONG_PASSWORD),
                 ("right password", scenario.ACCESS_PASSWORD, kivframe.OK)]
        for name, secret, status in cases:
            with self.subTest(name):
                frame = self.reply(self.client, cmd.WRITE_TAG, cmd.write_tag(self.protected, cmd.USER_BANK, 0, b"\xAA\xBB", secret))
                self.assertEqual(frame.status, status)
        self.assertEqual(self.status(self.client, cmd.WRITE_TAG, cmd.write_tag(self.plain, cmd.TID_BANK, 0, b"\x00\x00")),
                         kivframe.MEMORY_LOCKED, "the TID is permalocked")

    def test_locked_write_reply_is_the_documented_example(self):
        self.client.send_raw(kivframe.encode(*cmd.WRITE_TAG, 0x1234, 0, cmd.write_tag(self.protected, cmd.USER_BANK, 0, b"\x00\x00")))
        self.assertIsNotNone(self.client.await_reply(*cmd.WRITE_TAG, 0x1234))
        self.assertIn(bytes.fromhex("4B 49 56 06 04 12 34 A2 00 00 23 77"), self.client.received())

    def test_unlock_and_lock_take_the_access_password(self):
        right = scenario.ACCESS_PASSWORD
        self.addCleanup(lambda: self.client.request(*cmd.LOCK_TAG, cmd.lock_tag(self.protected, cmd.LOCK, cmd.SPACE_USER, right)))
        self.assertEqual(self.status(self.client, cmd.LOCK_TAG, cmd.lock_tag(self.protected, cmd.UNLOCK, cmd.SPACE_USER, 0x12345678)),
                         kivframe.WRONG_PASSWORD)
        self.ok(self.client, cmd.LOCK_TAG, cmd.lock_tag(self.protected, cmd.UNLOCK, cmd.SPACE_USER, right))
        self.ok(self.client, cmd.WRITE_TAG, cmd.write_tag(self.protected, cmd.USER_BANK, 0, b"\x12\x34"))
        self.ok(self.client, cmd.LOCK_TAG, cmd.lock_tag(self.protected, cmd.LOCK, cmd.SPACE_USER, right))
        self.assertEqual(self.status(self.client, cmd.WRITE_TAG, cmd.write_tag(self.protected, cmd.USER_BANK, 0, b"\x56\x78")),
                         kivframe.MEMORY_LOCKED)
        self.assertEqual(self.read(self.protected, cmd.USER_BANK, 0, 2, right).payload, b"\x12\x34")


class RestartTest(ReaderCase):
    """What a restart keeps and what it forgets; on a reader of its own, as the link drops."""

    label = "restart"

    def restart(self, client, command):
        client.send_raw(kivframe.encode(*command, client.next_sequence()))
        self.assertTrue(client.closed.wait(10), "the link stayed up")
        self.assertEqual(client.replies.qsize(), 0, "%02X%02X was answered" % command)
        end = time.monotonic() + 20
        while time.monotonic() < end:
            try:
                again = Client(*Target.address(self.label))
            except OSError:
                time.sleep(0.1)
                continue
            self.addCleanup(again.close)
            if again.request(*cmd.GET_SYSTEM) is not None:
                return again
            again.close()
        self.fail("the reader did not come back")

    def assert_no_heartbeat(self, client):
        client.drain_interrupts()
        self.assertIsNone(client.wait_for_interrupt(lambda f: f.code == cmd.HEARTBEAT, 1.5), "a heartbeat after a restart")

    def test_reboot_forgets_what_was_not_saved_and_switches_heartbeat_and_notifications_off(self):
        client = self.connect()
        self.ok(client, cmd.SET_HEARTBEAT, b"\x01" + u(100, 2))
        self.ok(client, cmd.ACTIVATE_NOTIFICATION, b"\x02")
        self.assertEqual(self.set_parameter(client, 0x0002, b"\x00"), kivframe.OK)
        client = self.restart(client, cmd.REBOOT)
        self.assertEqual(self.parameter(client, 0x0002), b"\x01", "an unsaved setting outlived the restart")
        self.assert_no_heartbeat(client)
        _, others = self.scan(client, 20)
        self.assertEqual([f for f in others if f.code == cmd.NOTIFICATION], [], "a notification outlived the restart")

    def save_send_rssi_on(self):
        client = self.connect()
        self.assertEqual(self.set_parameter(client, 0x0002, b"\x01"), kivframe.OK)
        self.ok(client, cmd.SAVE_SETTINGS)

    def test_saved_settings_outlive_a_reboot(self):
        client = self.connect()
        self.addCleanup(self.save_send_rssi_on)
        self.assertEqual(self.set_parameter(client, 0x0002, b"\x00"), kivframe.OK)
        self.ok(client, cmd.SAVE_SETTINGS)
        client = self.restart(client, cmd.REBOOT)
        self.assertEqual(self.parameter(client, 0x0002), b"\x00")

    def test_restoring_factory_settings_switches_the_heartbeat_off(self):
        client = self.connect()
        self.ok(client, cmd.SET_HEARTBEAT, b"\x01" + u(100, 2))
        self.assertIsNotNone(client.wait_for_interrupt(lambda f: f.code == cmd.HEARTBEAT, EVENT_DEADLINE))
        self.ok(client, cmd.RESTORE_FACTORY_SETTINGS)
        end = time.monotonic() + EVENT_DEADLINE
        while time.monotonic() < end:
            if client.wait_for_interrupt(lambda f: f.code == cmd.HEARTBEAT, 1.0) is None:
                return
        self.fail("heartbeats go on after RestoreFactorySettings")

    def test_switch_system_starts_the_other_system_and_back(self):
        client = self.connect()
        client = self.restart(client, cmd.SWITCH_SYSTEM)
        self.assertEqual(self.ok(client, cmd.GET_SYSTEM), b"\x00")
        self.assertEqual(self.status(client, cmd.GET_PARAMETER, u(0x0002, 2)), kivframe.UNKNOWN_COMMAND)
        client = self.restart(client, cmd.SWITCH_SYSTEM)
        self.assertEqual(self.ok(client, cmd.GET_SYSTEM), b"\x01")


class BootloaderTest(ReaderCase):
    label = "boot"

    def test_a_bootloader_knows_groups_01_and_03_only(self):
        client = self.connect()
        self.assertEqual(self.ok(client, cmd.GET_SYSTEM), b"\x00")
        self.assertEqual(len(self.ok(client, cmd.GET_READER_TYPE)), 4)
        self.ok(client, cmd.GET_NAME)
        for command, payload in ((cmd.SET_NAME, blob(b"x")), (cmd.SET_LOCATION, blob(b"x")), (cmd.SET_HEARTBEAT, b"\x01\x00\x64"),
                                 (cmd.GET_PARAMETER, b"\x00\x02"), (cmd.START_INVENTORY, b""), ((0x04, 0x04), b""), ((0x05, 0x0A), b"")):
            with self.subTest("%02X%02X" % command):
                self.assertEqual(self.status(client, command, payload), kivframe.UNKNOWN_COMMAND)

    def test_an_upload_runs_to_its_finish_and_the_reader_restarts_with_the_image(self):
        client = self.connect()
        hardware = self.word(client, cmd.GET_HARDWARE_REVISION)
        type_word = self.word(client, cmd.GET_READER_TYPE)
        software = 0x00010231
        image = cmd.make_image(hardware, software, type_word, bytes(range(256)) + bytes(44))
        frames = cmd.data_frames(image)
        self.assertEqual([len(f) for f in frames], [240, 240, 76])
        answer = self.ok(client, cmd.BOOTLOADER, cmd.start_frame(image), timeout=BOOTLOADER_TIMEOUT)
        self.assertGreaterEqual(len(answer), 3)
        self.assertEqual((answer[0], answer[2]), (cmd.UPLOAD_ERROR, cmd.FLAG_OK), answer.hex(" "))
        flow = answer[1]
        for index, chunk in enumerate(frames):
            with self.subTest(frame=index):
                answer = self.ok(client, cmd.BOOTLOADER, bytes([cmd.UPLOAD_DATA, flow]) + chunk, timeout=BOOTLOADER_TIMEOUT)
                self.assertGreaterEqual(len(answer), 3)
                self.assertEqual(answer[0], 0x33)
                last = index == len(frames) - 1
                self.assertEqual(answer[2], cmd.FLAG_FINISH if last else cmd.FLAG_OK, answer.hex(" "))
                if not last:
                    # Some bootloaders wrap from 255 to 0, others from 254.
                    self.assertIn(answer[1], ((flow + 1) % 256, (flow + 1) % 255), "the flow value must count on")
                    flow = answer[1]
        client.close()
        # The reader restarts by itself; it is back once it answers again.
        end = time.monotonic() + 20
        while time.monotonic() < end:
            try:
                again = Client(*Target.address(self.label))
            except OSError:
                time.sleep(0.1)
                continue
            self.addCleanup(again.close)
            frame = again.request(*cmd.GET_SOFTWARE_REVISION)
            if frame is not None and frame.status == kivframe.OK:
                # Which system runs after the restart the document leaves open, so only the revision is checked.
                self.assertEqual(int.from_bytes(frame.payload, "big"), software)
                return
            again.close()
            time.sleep(0.1)
        self.fail("the reader did not come back after FINISH")


def vesmira_sim():
    return os.environ.get("VESMIRA_SIM") or os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin", "vesmira-sim")


def checks(words=None):
    """The checks whose names contain one of the words; all of them without any."""
    suite = unittest.TestLoader().loadTestsFromModule(sys.modules[__name__])
    if not words:
        return suite
    return unittest.TestSuite(t for t in _flatten(suite) if any(word in t.id() for word in words))


def run(argv=None):
    """Runs the suite and prints its closing line; returns the exit code."""
    return runner.run(checks(argv))


def _flatten(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from _flatten(test)
        else:
            yield test


def main():
    from simulator_process import Simulator
    try:
        Target.simulator = Simulator(vesmira_sim(), scenario.scenario())
    except (OSError, RuntimeError, TimeoutError) as error:
        print("cannot start vesmira-sim: %s" % error)
        print("0 passed, 1 failed")
        return 1
    Target.addresses = Target.simulator.addresses
    Target.families = {"passive": "main", "active": "active"}
    try:
        return run(sys.argv[1:])
    finally:
        Target.simulator.stop()


if __name__ == "__main__":
    sys.exit(main())
