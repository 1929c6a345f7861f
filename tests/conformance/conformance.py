"""Runs the client suite against a reader given by address; see scripts/conformance."""

import argparse
import os
import sys


def main():
    parser = argparse.ArgumentParser(description="Checks a reader against the wire protocol.")
    parser.add_argument("--write", action="store_true", help="also write and lock tags and write parameters")
    parser.add_argument("address", help="HOST:PORT of the reader")
    parser.add_argument("tests", nargs="*", help="run only tests whose names contain one of these")
    arguments = parser.parse_args()
    host, separator, port = arguments.address.rpartition(":")
    if not separator or not port.isdigit():
        parser.error("the address is HOST:PORT")
    # Tests that the simulator fails knowingly are ordinary tests against any other reader.
    os.environ["CONFORMANCE_READER"] = arguments.address
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import test_reader

    test_reader.Target.addresses = {"main": (host.strip("[]"), int(port))}
    test_reader.Target.write = arguments.write
    return test_reader.run(arguments.tests)


if __name__ == "__main__":
    sys.exit(main())
