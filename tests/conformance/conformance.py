"""Runs the client suite against a reader given by address; see scripts/conformance."""

import argparse
import os
import socket
import sys

CONNECT_TIMEOUT = 5.0  # seconds


def main():
    parser = argparse.ArgumentParser(prog="scripts/conformance", description="Checks a reader against the wire protocol.")
    parser.add_argument("--write", action="store_true", help="also write and lock tags and write parameters")
    parser.add_argument("address", metavar="HOST:PORT", help="of the reader")
    parser.add_argument("tests", nargs="*", default=[], metavar="TEST",
                        help="run only tests whose names contain one of these; all without any")
    arguments = parser.parse_args()
    host, separator, port = arguments.address.rpartition(":")
    if not separator or not port.isdigit():
        parser.error("the address is HOST:PORT")
    host = host.strip("[]")
    # One line for a reader that is not there, rather than a failure of every test.
    try:
        socket.create_connection((host, int(port)), timeout=CONNECT_TIMEOUT).close()
    except OSError as error:
        print("cannot connect to %s: %s" % (arguments.address, error.strerror or error))
        return 1
    # Tests that the simulator fails knowingly are ordinary tests against any other reader.
    os.environ["CONFORMANCE_READER"] = arguments.address
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import test_reader

    test_reader.Target.addresses = {"main": (host, int(port))}
    test_reader.Target.write = arguments.write
    return test_reader.run(arguments.tests)


if __name__ == "__main__":
    sys.exit(main())
