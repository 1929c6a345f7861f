"""Runs the client suite against a reader given by address; see scripts/conformance."""

import argparse
import os
import sys

CONNECT_TIMEOUT = 5.0  # seconds
MAX_PORT = 65535

USAGE_NOTES = """\
Checks that need the suite's own scenario, or a tag in the reader's field, skip without them; a line
below the checks says what they need. Exits 0 when no check failed, 1 on a failure or when the
reader does not answer, and 2 on wrong arguments."""


def main():
    parser = argparse.ArgumentParser(prog="scripts/conformance", description="Checks a reader against the wire protocol.",
                                     epilog=USAGE_NOTES, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--write", action="store_true", help="also write and lock tags and write parameters")
    parser.add_argument("address", metavar="HOST:PORT", help="of the reader")
    parser.add_argument("tests", nargs="*", default=[], metavar="TEST",
                        help="run only tests whose names contain one of these; all without any")
    arguments = parser.parse_args()
    host, separator, port = arguments.address.rpartition(":")
    if not separator or not port.isdigit():
        parser.error("the address is HOST:PORT")
    port = int(port)
    if not 1 <= port <= MAX_PORT:
        parser.error("the port is a number from 1 to %d, not %d" % (MAX_PORT, port))
    host = host.strip("[]")

    # Tests that the simulator fails knowingly are ordinary tests against any other reader.
    os.environ["CONFORMANCE_READER"] = arguments.address
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import kivcommands as cmd
    import kivframe
    import test_reader
    from kivclient import Client

    checks = test_reader.checks(arguments.tests)
    if checks.countTestCases() == 0:
        parser.error("no test's name contains %s" % " or ".join(arguments.tests))

    # One line for a reader that is not there or does not answer, rather than a failure of every test.
    try:
        client = Client(host, port, connect_timeout=CONNECT_TIMEOUT)
    except OSError as error:
        print("cannot connect to %s: %s" % (arguments.address, error.strerror or error))
        return 1
    with client:
        answer = client.request(*cmd.GET_READER_TYPE)
    if answer is None:
        print("%s does not answer" % arguments.address)
        return 1
    # The checks of a family run on the reader when it reports that family.
    typed = answer.status == kivframe.OK and len(answer.payload) == 4
    family = cmd.family_of(int.from_bytes(answer.payload, "big")) if typed else None

    test_reader.Target.addresses = {"main": (host, port)}
    test_reader.Target.families = {family: "main"} if family in ("passive", "active") else {}
    test_reader.Target.write = arguments.write
    return test_reader.runner.run(checks)


if __name__ == "__main__":
    sys.exit(main())
