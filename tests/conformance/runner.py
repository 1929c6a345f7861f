"""Runs checks with one line for each outcome, and closes with the line that CI reads.

A failure is one line: the check, what was expected and what came. A skip is one line too; a hint
that many skips share is printed once, below the checks."""

import os
import sys
import traceback
import unittest

MAX_VALUE_TEXT = 300  # characters of one value in a failure line


class Mismatch(AssertionError):
    """A value other than the expected one."""

    def __init__(self, expected, got, note=None):
        super().__init__(expected, got, note)
        self.expected, self.got, self.note = expected, got, note

    def __str__(self):
        text = "expected %s, got %s" % (shown(self.expected), shown(self.got))
        return text + (" (%s)" % self.note if self.note else "")


class Expectation:
    """Stands for a value that a check wants but cannot name, as "at most 4"."""

    def __init__(self, text):
        self.text = text


class ReaderSilent(Exception):
    """A request got no answer, and neither did a GetReaderType sent behind it."""

    def __init__(self, address):
        super().__init__("%s does not answer" % address)


def shown(value):
    if isinstance(value, Expectation):
        text = value.text
    elif hasattr(value, "shown"):
        text = value.shown()
    elif isinstance(value, (bytes, bytearray)):
        text = value.hex(" ").upper() if value else "no bytes"
    elif isinstance(value, bool) or not isinstance(value, int):
        text = repr(value)
    else:
        text = "%d (%X hex)" % (value, value) if value > 9 else str(value)
    return text if len(text) <= MAX_VALUE_TEXT else text[:MAX_VALUE_TEXT] + "..."


class Checks(unittest.TestCase):
    """Assertions whose failures name what was expected and what came, on one line. The value that
    came is the first argument, as everywhere in the suites."""

    def assertEqual(self, got, expected, msg=None):
        if not got == expected:
            # A value that has its own way of being shown shows the expected one the same way.
            raise Mismatch(got.like(expected) if hasattr(got, "like") else expected, got, msg)

    def assertTrue(self, got, msg=None):
        if not got:
            raise Mismatch(Expectation("true"), got, msg)

    def assertFalse(self, got, msg=None):
        if got:
            raise Mismatch(Expectation("false"), got, msg)

    def assertIsNone(self, got, msg=None):
        if got is not None:
            raise Mismatch(None, got, msg)

    def assertIsNotNone(self, got, msg=None):
        if got is None:
            raise Mismatch(Expectation("something"), got, msg)

    def assertIn(self, got, container, msg=None):
        if got not in container:
            raise Mismatch(Expectation("one of %s" % shown(container)), got, msg)

    def assertNotIn(self, got, container, msg=None):
        if got in container:
            raise Mismatch(Expectation("none of %s" % shown(container)), got, msg)

    def assertLess(self, got, bound, msg=None):
        if not got < bound:
            raise Mismatch(Expectation("less than %s" % shown(bound)), got, msg)

    def assertLessEqual(self, got, bound, msg=None):
        if not got <= bound:
            raise Mismatch(Expectation("at most %s" % shown(bound)), got, msg)

    def assertGreater(self, got, bound, msg=None):
        if not got > bound:
            raise Mismatch(Expectation("more than %s" % shown(bound)), got, msg)

    def assertGreaterEqual(self, got, bound, msg=None):
        if not got >= bound:
            raise Mismatch(Expectation("at least %s" % shown(bound)), got, msg)


_hints = {}  # skip reason: the hint printed once for all checks skipped for it


def skip(test, reason, hint):
    """Skips a check for a short reason, and prints the hint once below all the checks."""
    _hints[reason] = hint
    test.skipTest(reason)


def _name(test):
    """The check, without its module; or what failed around the checks, as a class's setup."""
    if not isinstance(test, unittest.TestCase):
        return test.id()
    return test.id().split(".", 1)[-1]


def _where(error):
    """The innermost line of the suites' own files that the error passed through."""
    here = os.path.dirname(os.path.abspath(__file__))
    frames = [f for f in traceback.extract_tb(error.__traceback__) if os.path.dirname(os.path.abspath(f.filename)) == here]
    return " (at %s:%d)" % (os.path.basename(frames[-1].filename), frames[-1].lineno) if frames else ""


def _one_line(error):
    if isinstance(error, AssertionError):
        text = str(error) or "failed"
    else:
        text = "%s: %s%s" % (type(error).__name__, error, _where(error))
    return " ".join(text.split())


class OneLineResult(unittest.TestResult):
    """Prints each check when it ends. A check with failing subtests counts as one failure."""

    def __init__(self, stream):
        super().__init__()
        self.stream = stream
        self.silent = None  # what ended the run: a reader that does not answer
        self._failures = []  # lines of the running check
        self._skip = None
        self._expected_failure = None
        self.failed, self.skipped_checks, self.passed = [], [], []
        self.skip_reasons = []

    def _print(self, line):
        self.stream.write(line + "\n")
        self.stream.flush()

    def startTest(self, test):
        super().startTest(test)
        self._failures, self._skip, self._expected_failure = [], None, None

    def _failed(self, test, err):
        error = err[1]
        if isinstance(error, ReaderSilent):
            if self.silent is None:
                self.silent = str(error)
                self.stop()
                self.failfast = True  # also ends the subtests of the running check
            return
        if self.silent is not None:
            return
        line = "FAIL %s: %s" % (_name(test), _one_line(error))
        if isinstance(test, unittest.TestCase):
            self._failures.append(line)
        else:  # outside any check, which has neither start nor end
            self.failed.append(test)
            self._print(line)

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self._failed(test, err)

    def addError(self, test, err):
        super().addError(test, err)
        self._failed(test, err)

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            self._failed(subtest, err)

    def addSkip(self, test, reason):
        super().addSkip(test, reason)
        if isinstance(test, unittest.TestCase):
            self._skip = reason
        else:
            self.skipped_checks.append(test)
            self.skip_reasons.append(reason)
            self._print("skipped %s: %s" % (_name(test), reason))

    def addExpectedFailure(self, test, err):
        super().addExpectedFailure(test, err)
        self._expected_failure = _one_line(err[1])

    def addUnexpectedSuccess(self, test):
        super().addUnexpectedSuccess(test)
        self._failures.append("FAIL %s: passed, but was expected to fail here" % _name(test))

    def stopTest(self, test):
        super().stopTest(test)
        if self.silent is not None:
            return
        if self._failures:
            self.failed.append(test)
            for line in self._failures:
                self._print(line)
        elif self._skip is not None:
            self.skipped_checks.append(test)
            self.skip_reasons.append(self._skip)
            self._print("skipped %s: %s" % (_name(test), self._skip))
        elif self._expected_failure is not None:
            self.passed.append(test)
            self._print("ok %s, failing as known: %s" % (_name(test), self._expected_failure))
        else:
            self.passed.append(test)
            self._print("ok %s" % _name(test))

    def close(self):
        """Prints the hints and the closing line, and returns the exit code."""
        if self.silent is not None:
            self._print(self.silent)
            return 1
        counts = {}  # in the order of the first check skipped for each hint
        for reason in self.skip_reasons:
            if reason in _hints:
                counts[_hints[reason]] = counts.get(_hints[reason], 0) + 1
        for hint, count in counts.items():
            self._print("%d %s skipped: %s" % (count, "check" if count == 1 else "checks", hint))
        self._print("%d passed, %d failed, %d skipped" % (len(self.passed), len(self.failed), len(self.skipped_checks)))
        return 0 if not self.failed else 1


def run(tests):
    """Runs a suite with every check's name and outcome, and returns the exit code."""
    result = OneLineResult(sys.stdout)
    result.startTestRun()
    try:
        tests(result)
    finally:
        result.stopTestRun()
    return result.close()
