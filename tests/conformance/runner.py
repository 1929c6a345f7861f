"""Runs a test module and closes with the line that CI reads."""

import sys
import unittest


def closing_line(result):
    """Prints "N passed, N failed, N skipped" for a unittest result, a test with failing subtests
    counting once, and returns the exit code."""
    def test_of(case):
        return getattr(case, "test_case", case).id()
    failed = {test_of(case) for case, _ in result.failures + result.errors} | {test_of(c) for c in result.unexpectedSuccesses}
    skipped = {test_of(case) for case, _ in result.skipped} - failed
    print("%d passed, %d failed, %d skipped" % (result.testsRun - len(failed) - len(skipped), len(failed), len(skipped)))
    return 0 if not failed else 1


def run(tests):
    """Runs a suite with every test's name and outcome, and returns the exit code."""
    return closing_line(unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(tests))
