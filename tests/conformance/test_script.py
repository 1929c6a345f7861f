"""scripts/conformance as a user runs it: without an address, against a reader that is not there,
and against a simulated reader."""

import os
import socket
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenario  # noqa: E402
from runner import run as run_tests  # noqa: E402
from simulator_process import Simulator  # noqa: E402
from test_reader import vesmira_sim  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "conformance")
SCRIPT_TIMEOUT = 300  # seconds


def run_script(*arguments):
    return subprocess.run([SCRIPT, *arguments], capture_output=True, text=True, timeout=SCRIPT_TIMEOUT)


class ConformanceScriptTest(unittest.TestCase):
    def test_a_closed_port_gives_one_line_and_fails(self):
        with socket.socket() as holder:
            # Bound but not listening: a connection is refused, and no one else can take the port meanwhile.
            holder.bind(("127.0.0.1", 0))
            address = "127.0.0.1:%d" % holder.getsockname()[1]
            result = run_script(address)
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stdout + result.stderr, "cannot connect to %s: Connection refused\n" % address)

    def test_the_usage_names_the_optional_arguments_as_optional(self):
        result = run_script()
        self.assertNotEqual(result.returncode, 0)
        lines = result.stderr.splitlines()
        self.assertEqual(lines[0], "usage: scripts/conformance [-h] [--write] HOST:PORT [TEST ...]")
        self.assertEqual(lines[-1], "scripts/conformance: error: the following arguments are required: HOST:PORT")

    def test_a_simulated_reader_passes_and_a_check_that_needs_the_suites_scenario_says_how_to_start_it(self):
        simulator = Simulator(vesmira_sim(), scenario.scenario())
        self.addCleanup(simulator.stop)
        host, port = simulator.addresses["main"]
        result = run_script("--write", "%s:%d" % (host, port))
        self.assertEqual(result.returncode, 0, result.stdout[-3000:] + result.stderr)
        self.assertRegex(result.stdout.splitlines()[-1], r"^\d+ passed, 0 failed, \d+ skipped$")
        skipped = [line for line in result.stdout.splitlines() if "test_identity_is_the_scenarios" in line]
        self.assertEqual(len(skipped), 1, result.stdout[-3000:])
        self.assertIn("skipped", skipped[0])
        self.assertIn("tests/conformance/scenario.py", skipped[0])
        self.assertIn("run python3 tests/conformance/test_reader.py without an address", skipped[0])


if __name__ == "__main__":
    sys.exit(run_tests(unittest.TestLoader().loadTestsFromModule(sys.modules[__name__])))
