"""Starts vesmira-sim with a scenario of the suite's own and talks to its console."""

import json
import os
import queue
import subprocess
import tempfile
import threading
import time

START_TIMEOUT = 20.0  # seconds; a sanitizer build starts slowly
CONSOLE_TIMEOUT = 10.0


class Simulator:
    def __init__(self, program, scenario):
        self.folder = tempfile.TemporaryDirectory(prefix="conformance-sim-")
        path = os.path.join(self.folder.name, "scenario.json")
        with open(path, "w") as file:
            json.dump(scenario, file, indent=1)
        self.process = subprocess.Popen([program, path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, bufsize=1)
        self.lines = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.addresses = {}
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            line = self._line(deadline)
            if line == "ready":
                break
            words = line.split()
            if len(words) == 3 and words[1] == "tcp":
                host, port = words[2].rsplit(":", 1)
                self.addresses[words[0]] = (host, int(port))
            elif line:
                self.stop()
                raise RuntimeError("vesmira-sim: " + line)

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def _line(self, deadline):
        remaining = deadline - time.monotonic()
        try:
            line = self.lines.get(timeout=max(remaining, 0.01))
        except queue.Empty:
            raise TimeoutError("vesmira-sim did not answer in time")
        if line is None:
            raise RuntimeError("vesmira-sim ended, exit code %s" % self.process.wait(5))
        return line

    def command(self, line):
        """Runs a console command and returns what it printed before its "ok"."""
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        output = []
        deadline = time.monotonic() + CONSOLE_TIMEOUT
        while True:
            answer = self._line(deadline)
            if answer == "ok":
                return output
            if answer.startswith("error:"):
                raise RuntimeError("%s: %s" % (line, answer))
            output.append(answer)

    def stop(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.write("quit\n")
                self.process.stdin.flush()
                self.process.wait(10)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait(5)
        self.folder.cleanup()
