"""Runs the real program against a reader on loopback: on a virtual X display of its own, with
throw-away home and configuration folders, and with its web server switched on through the menu,
which no setting and no option reaches."""

import os
import shutil
import subprocess
import tempfile
import time
import urllib.request
import xml.etree.ElementTree as ElementTree

WEB_PORTS = range(8080, 8400)  # the web server takes the first free port from 8080 on
TREE_PATH = "/_xml_data.xml"


def program_path():
    return os.environ.get("VESMIRA") or os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin", "Vesmira")


def missing_tools():
    return [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]


def wait_for(condition, timeout, step=0.1):
    """The first true value of condition() within timeout seconds, or None."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(step)


class Program:
    def __init__(self, arguments):
        self._processes = []
        self.sandbox = tempfile.mkdtemp(prefix="conformance-program-")
        for folder in ("home", "system", "runtime", "tmp"):
            os.mkdir(os.path.join(self.sandbox, folder), 0o700)
        try:
            self.display = self._start_display()
            home = os.path.join(self.sandbox, "home")
            suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "leak-suppressions.txt")
            self.environment = dict(
                os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_CONFIG_DIRS=os.path.join(self.sandbox, "system"), XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=os.path.join(self.sandbox, "runtime"),
                TMPDIR=os.path.join(self.sandbox, "tmp"), LC_ALL="C.UTF-8", DISPLAY=self.display,
                # A real display, for the key presses; the Windows style lets Alt reach the menu bar.
                QT_QPA_PLATFORM="xcb", QT_STYLE_OVERRIDE="windows",
                UBSAN_OPTIONS="print_stacktrace=1", LSAN_OPTIONS="print_suppressions=0:suppressions=" + suppressions)
            self.environment.pop("VESMIRA_EXTRA_SERIAL_PORTS", None)
            self.log_path = os.path.join(self.sandbox, "program.log")
            with open(self.log_path, "w") as log:
                self.process = subprocess.Popen([program_path()] + list(arguments), env=self.environment,
                                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
            self._processes.append(self.process)
            self.web_port = None
        except BaseException:
            self.stop()
            raise

    def _start_display(self):
        read_end, write_end = os.pipe()
        display = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                                   pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        os.close(write_end)
        self._processes.append(display)
        number = b""
        end = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise RuntimeError("Xvfb did not start")
        return ":" + number.decode().strip()

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool"] + list(arguments), env=self.environment, capture_output=True, text=True,
                              timeout=30).stdout

    def switch_web_server_on(self, marker, timeout=60, tries=3):
        """Picks Export > Web Export with the keyboard and finds the port whose tree holds marker.
        A program still busy starting may miss the keys, so they are sent again while no server shows."""
        window = wait_for(lambda: self.xdotool("search", "--onlyvisible", "--name", "^Vesmira$").split(), timeout)
        if not window:
            raise RuntimeError("the main window did not show")
        for _ in range(tries):
            self.xdotool("windowfocus", "--sync", window[0])
            # Alt opens the menu bar on its first menu; Export is the third, Web Export its fourth item.
            self.xdotool("key", "--delay", "150", "Escape", "alt", "Right", "Right", "Down", "Down", "Down", "Down", "Return")
            self.web_port = wait_for(lambda: self._find_tree(marker), timeout / tries, step=0.5)
            if self.web_port is not None:
                self.xdotool("key", "Return")  # closes the message that names the port
                return
        raise RuntimeError("no web server shows the reader " + marker)

    def _find_tree(self, marker):
        for port in WEB_PORTS:
            text = fetch_tree(port, timeout=0.5)
            if text and marker in text:
                return port
        return None

    def tree(self):
        """The root element of the tree that the web page shows."""
        text = fetch_tree(self.web_port, timeout=10)
        if text is None:
            raise RuntimeError("the web server did not answer")
        return ElementTree.fromstring(text)

    def stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(15)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(5)
        self._processes = []
        shutil.rmtree(self.sandbox, ignore_errors=True)


def fetch_tree(port, timeout):
    try:
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (port, TREE_PATH), timeout=timeout) as response:
            return response.read().decode("utf-8")
    except (OSError, ValueError):
        return None


def rows(element, kind):
    """The items of a kind right below an element, as (name, element)."""
    return [(item.findtext("content/name"), item) for item in element.findall("item") if item.get("rel") == kind]
