"""scripts/conformance as a user runs it: with wrong arguments, against a reader that is not there or
does not answer, and against simulated readers with and without tags."""

import os
import re
import socket
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kivcommands as cmd  # noqa: E402
import kivframe  # noqa: E402
import scenario  # noqa: E402
from runner import Checks, run as run_tests  # noqa: E402
from simulator_process import Simulator  # noqa: E402
from test_reader import vesmira_sim  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "conformance")
SCRIPT_TIMEOUT = 300  # seconds
SCENARIO_HINT = "they need the suite's own scenario, in tests/conformance/scenario.py"
TAG_HINT = "they need a tag, and the reader heard none: put a tag in its field"
# Every line of a run that ends: one per check, the hints, and the closing line.
LINE_FORMS = re.compile(r"^(ok \w+\.\w+.*|skipped \w+\.\w+: .+|FAIL \w+\.\w+.*: .+|\d+ checks? skipped: .+|\d+ passed, \d+ failed, \d+ skipped)$")


def run_script(*arguments):
    return subprocess.run([SCRIPT, *arguments], capture_output=True, text=True, timeout=SCRIPT_TIMEOUT)


class MuteReader:
    """Takes connections and requests, and answers only the first few GetReaderType."""

    def __init__(self, answered=0):
        self.answered = answered
        self.requests = []
        self._lock = threading.Lock()
        self._server = socket.create_server(("127.0.0.1", 0))
        self.address = "127.0.0.1:%d" % self._server.getsockname()[1]
        self.connections = []
        threading.Thread(target=self._accept, daemon=True).start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _accept(self):
        while True:
            try:
                connection, _ = self._server.accept()
            except OSError:
                return
            self.connections.append(connection)
            threading.Thread(target=self._serve, args=(connection,), daemon=True).start()

    def _serve(self, connection):
        parser = kivframe.Parser()
        while True:
            try:
                data = connection.recv(4096)
            except OSError:
                return
            if not data:
                return
            for frame in parser.feed(data):
                with self._lock:
                    self.requests.append(frame.command)
                    answer = (frame.group, frame.code) == cmd.GET_READER_TYPE and self.answered > 0
                    self.answered -= 1 if answer else 0
                if answer:
                    connection.sendall(kivframe.encode(frame.group, frame.code, frame.sequence, 0, scenario.TYPE_WORD.to_bytes(4, "big")))

    def close(self):
        self._server.close()
        for connection in self.connections:
            connection.close()


class ConformanceScriptTest(Checks):
    @classmethod
    def setUpClass(cls):
        # The suite's own readers, and a reader with nothing in its field.
        readers = scenario.scenario()["readers"] + [{"label": "bare"}]
        cls.simulator = Simulator(vesmira_sim(), {"readers": readers})
        cls.addClassCleanup(cls.simulator.stop)

    def address(self, label):
        return "%s:%d" % self.simulator.addresses[label]

    def assert_reads_well(self, result):
        """One line for each check, each hint once, and a closing line that counts the lines."""
        lines = result.stdout.splitlines()
        self.assertEqual([line for line in lines if not LINE_FORMS.match(line)], [], "lines of another form")
        self.assertEqual(result.stderr, "")
        hints = [line.split(": ", 1)[1] for line in lines if re.match(r"^\d+ checks? skipped: ", line)]
        self.assertEqual(len(hints), len(set(hints)), "a hint that came twice")
        counts = re.match(r"^(\d+) passed, (\d+) failed, (\d+) skipped$", lines[-1])
        self.assertIsNotNone(counts, "the closing line")
        self.assertEqual(int(counts[1]), sum(1 for line in lines if line.startswith("ok ")))
        self.assertEqual(int(counts[3]), sum(1 for line in lines if line.startswith("skipped ")))
        return lines

    def test_a_closed_port_gives_one_line_and_fails(self):
        with socket.socket() as holder:
            # Bound but not listening: a connection is refused, and no one else can take the port meanwhile.
            holder.bind(("127.0.0.1", 0))
            address = "127.0.0.1:%d" % holder.getsockname()[1]
            result = run_script(address)
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stdout + result.stderr, "cannot connect to %s: Connection refused\n" % address)

    def test_the_usage_names_the_optional_arguments_as_optional_and_says_what_skips(self):
        result = run_script()
        self.assertEqual(result.returncode, 2)
        lines = result.stderr.splitlines()
        self.assertEqual(lines[0], "usage: scripts/conformance [-h] [--write] HOST:PORT [TEST ...]")
        self.assertEqual(lines[-1], "scripts/conformance: error: the following arguments are required: HOST:PORT")
        self.assertIn("a tag in the reader's field, skip without", " ".join(run_script("--help").stdout.split()))

    def test_wrong_arguments_are_refused_before_any_connection(self):
        with MuteReader() as reader:
            port = int(reader.address.rsplit(":", 1)[1])
            cases = [
                # 70000 would reach port 4464 once it wrapped around.
                (["127.0.0.1:70000"], "the port is a number from 1 to 65535, not 70000"),
                (["127.0.0.1:0"], "the port is a number from 1 to 65535, not 0"),
                (["127.0.0.1:%d" % (port + 65536)], "the port is a number from 1 to 65535, not %d" % (port + 65536)),
                ([reader.address, "NoSuchCheck", "nor_this"], "no test's name contains NoSuchCheck or nor_this"),
            ]
            for arguments, error in cases:
                with self.subTest(arguments[-1]):
                    result = run_script(*arguments)
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, "")
                    self.assertEqual(result.stderr.splitlines()[-1], "scripts/conformance: error: " + error)
            self.assertEqual(len(reader.connections), 0, "a connection reached the reader")

    def test_a_reader_that_never_answers_gives_one_line_after_its_first_request(self):
        with MuteReader() as reader:
            result = run_script(reader.address)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout + result.stderr, "%s does not answer\n" % reader.address)
        self.assertEqual(len(reader.requests), 1)

    def test_a_reader_that_stops_answering_ends_the_run_with_one_line(self):
        # It answers the first GetReaderType, and then nothing: the first check's request and the
        # GetReaderType that asks whether the reader is still there go unanswered.
        with MuteReader(answered=1) as reader:
            result = run_script(reader.address)
        self.assertEqual(result.returncode, 1)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[-1], "%s does not answer" % reader.address)
        self.assertEqual([line for line in lines[:-1] if not line.startswith(("ok ", "skipped "))], [])
        self.assertEqual(len(reader.requests), 3)

    def test_a_reader_without_tags_passes_and_skips_the_checks_that_need_them_with_one_hint(self):
        result = run_script(self.address("bare"))
        self.assertEqual(result.returncode, 0, result.stdout[-3000:] + result.stderr)
        lines = self.assert_reads_well(result)
        tagless = [line for line in lines if line.endswith(": no tag in the field")]
        self.assertGreaterEqual(len(tagless), 8, result.stdout)
        self.assertIn("skipped InventoryTest.test_tag_events_follow_the_record_table: no tag in the field", tagless)
        self.assertIn("%d checks skipped: %s" % (len(tagless), TAG_HINT), lines)
        self.assertEqual(sum(1 for line in lines if "tests/conformance/scenario.py" in line), 1)
        self.assertRegex(lines[-1], r"^\d+ passed, 0 failed, \d+ skipped$")

    def test_each_failure_is_one_line_with_what_was_expected_and_what_came(self):
        self.addCleanup(self.simulator.command, "main clear-faults")
        self.simulator.command("main fault GetSerialNumber short")
        self.simulator.command("main fault GetState status 0x13")
        result = run_script(self.address("main"), "IdentityTest")
        self.assertEqual(result.returncode, 1)
        lines = self.assert_reads_well(result)
        check = "FAIL IdentityTest.test_identity_replies_have_their_sizes_and_ranges"
        self.assertEqual([line for line in lines if line.startswith("FAIL ")],
                         [check + " [0102]: expected 4, got 3", check + " [0107]: expected OK to 0107, got status 13",
                          check + ": expected OK to 0107, got status 13"])
        # The check with three failures counts once.
        self.assertRegex(lines[-1], r"^\d+ passed, 1 failed, \d+ skipped$")

    def test_the_active_familys_checks_run_against_an_active_reader_and_the_passive_ones_skip(self):
        result = run_script(self.address("active"), "FamilyCommandsTest", "ParameterTest")
        self.assertEqual(result.returncode, 0, result.stdout[-3000:] + result.stderr)
        lines = self.assert_reads_well(result)
        self.assertIn("ok ActiveFamilyCommandsTest.test_the_other_familys_commands_are_answered_with_10", lines)
        self.assertIn("ok ActiveParameterTest.test_every_listed_parameter_reads_with_its_size_or_is_unknown_before_its_gate", lines)
        self.assertIn("skipped FamilyCommandsTest.test_the_other_familys_commands_are_answered_with_10: passive family only", lines)

    def test_a_simulated_reader_passes_and_a_check_that_needs_the_suites_scenario_says_how_to_start_it(self):
        result = run_script("--write", self.address("main"))
        self.assertEqual(result.returncode, 0, result.stdout[-3000:] + result.stderr)
        lines = self.assert_reads_well(result)
        self.assertIn("skipped IdentityTest.test_identity_is_the_scenarios: needs the suite's own scenario", lines)
        hint = [line for line in lines if SCENARIO_HINT in line]
        self.assertEqual(len(hint), 1, result.stdout[-3000:])
        self.assertIn("run python3 tests/conformance/test_reader.py without an address", hint[0])


if __name__ == "__main__":
    sys.exit(run_tests(unittest.TestLoader().loadTestsFromModule(sys.modules[__name__])))
