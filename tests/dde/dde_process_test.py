"""DDE between real processes on a private session bus: a headless MvnRun
server, and as its clients another MvnRun, mvndde and a plain D-Bus client
(python3-dbus). Run under dbus-run-session; the environment names the
binaries (MVNRUN, MVNPACK, MVNDDE).
"""

from __future__ import annotations

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from run_program_test import parse_expectation  # noqa: E402

MVNRUN = os.environ.get("MVNRUN", "")
MVNPACK = os.environ.get("MVNPACK", "")
MVNDDE = os.environ.get("MVNDDE", "")
TIMEOUT = 60


class HeadlessRun:
    """One headless MvnRun of a program packed as main.mvn (errors read
    "exe:main.mvn"), its final Logs in a scratch folder."""

    def __init__(self, program: str, work: Path):
        self.work = work / Path(program).stem
        self.work.mkdir()
        self.print_log = self.work / "print.log"
        self.error_log = self.work / "error.log"
        shutil.copyfile(HERE / program, self.work / "main.mvn")
        app = self.work / "app.mva"
        subprocess.run([MVNPACK, "--start", "main.mvn", "-o", str(app), str(self.work / "main.mvn")], check=True,
                       capture_output=True)
        command = [MVNRUN, "--headless", "--print-log", str(self.print_log), "--error-log",
                   str(self.error_log), str(app)]
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=str(self.work))
        self.process = subprocess.Popen(command, cwd=self.work, env=environment, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)

    def wait_for_line(self, text: bytes) -> None:
        """Reads the mirrored Print Log until a line holds `text`."""
        for line in self.process.stdout:
            if text in line:
                return
        raise AssertionError(f"the program ended before printing {text!r}")

    def finish(self) -> int:
        try:
            self.process.communicate(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise AssertionError("MvnRun did not end")
        return self.process.returncode


def expected(name: str):
    return parse_expectation((HERE / name).read_bytes())


@unittest.skipUnless(MVNRUN and MVNPACK and MVNDDE and os.environ.get("DBUS_SESSION_BUS_ADDRESS"),
                     "needs MVNRUN, MVNPACK, MVNDDE and a session bus")
class DdeProcessTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.work = Path(self.scratch.name)
        self.server = HeadlessRun("server.mvn", self.work)
        self.server.wait_for_line(b"ready")

    def tearDown(self):
        if self.server.process.poll() is None:
            self.server.process.kill()
            self.server.process.communicate()
        self.scratch.cleanup()

    def check_logs(self, run: HeadlessRun, expectation_file: str) -> None:
        status = run.finish()
        expectation = expected(expectation_file)
        self.assertEqual(run.print_log.read_bytes().decode("cp1252"),
                         expectation.print_log.decode("cp1252"), f"Print Log of {expectation_file}")
        self.assertEqual(run.error_log.read_bytes().decode("cp1252"),
                         expectation.error_log.decode("cp1252"), f"Error Log of {expectation_file}")
        self.assertEqual(status, expectation.exit_status, f"exit status of {expectation_file}")

    def mvndde(self, *args: str, check: int = 0) -> str:
        done = subprocess.run([MVNDDE, *args], capture_output=True, text=True, timeout=TIMEOUT)
        self.assertEqual(done.returncode, check, f"mvndde {' '.join(args)}: {done.stderr}")
        return done.stdout

    def test_two_runtimes_talk(self):
        client = HeadlessRun("client.mvn", self.work)
        self.check_logs(client, "client.expected")
        self.check_logs(self.server, "server_for_client.expected")

    def test_ten_messages_wait_for_acknowledgement_at_most(self):
        client = HeadlessRun("client_ten.mvn", self.work)
        self.check_logs(client, "client_ten.expected")
        self.check_logs(self.server, "server_for_client_ten.expected")

    def test_all_formats_pass_the_format(self):
        client = HeadlessRun("client_formats.mvn", self.work)
        self.check_logs(client, "client_formats.expected")

    def test_mvndde_requests_pokes_executes_and_advises(self):
        self.assertEqual(self.mvndde("Srv", "Data", "request", "stock"), "stock=12\n")
        advise = subprocess.Popen([MVNDDE, "Srv", "Data", "advise", "stock"], stdout=subprocess.PIPE, text=True)
        self.assertEqual(advise.stdout.readline(), "stock: stock=12\n")
        self.mvndde("Srv", "Data", "poke", "stock", "99")
        self.assertEqual(advise.stdout.readline(), "stock: stock=99\n")
        advise.send_signal(signal.SIGINT)
        self.assertEqual(advise.wait(timeout=TIMEOUT), 0)
        advise.stdout.close()
        self.assertEqual(self.mvndde("Srv", "Data", "request", "stock"), "stock=99\n")
        self.mvndde("Srv", "Data", "execute", "fine")
        self.mvndde("Srv", "Data", "execute", "fail", check=1)
        self.mvndde("Srv", "Other", "execute", "fine", check=3)
        self.mvndde("Srv", "Data", "bogus", check=2)
        self.mvndde("Srv", "Data", "execute", "quit")
        self.check_logs(self.server, "server_for_mvndde.expected")


@unittest.skipUnless(MVNRUN and MVNPACK and MVNDDE and os.environ.get("DBUS_SESSION_BUS_ADDRESS"),
                     "needs MVNRUN, MVNPACK, MVNDDE and a session bus")
class PlainDbusClientTest(unittest.TestCase):
    """A D-Bus client that is no Morvane program: the interface as
    documented, and what the server does with garbage."""

    def setUp(self):
        try:
            import dbus  # the Debian package python3-dbus
        except ImportError:
            self.skipTest("python3-dbus is not installed")
        self.dbus = dbus
        self.scratch = tempfile.TemporaryDirectory()
        self.work = Path(self.scratch.name)
        self.server = HeadlessRun("server.mvn", self.work)
        self.server.wait_for_line(b"ready")
        self.bus = dbus.SessionBus()
        names = [n for n in self.bus.list_names() if n.startswith("org.morvane.Dde1.P")]
        self.assertEqual(len(names), 1)
        self.runtime = self.bus.get_object(names[0], "/org/morvane/Dde1")
        self.dde = dbus.Interface(self.runtime, "org.morvane.Dde1")

    def tearDown(self):
        if self.server.process.poll() is None:
            self.server.process.kill()
            self.server.process.communicate()
        self.scratch.cleanup()

    def post(self, target, message, item="", value=0, block_id=0, block=b"", sender=77, wait=True):
        d = self.dbus
        return self.dde.Post(d.UInt32(target), d.UInt32(sender), d.UInt16(message), d.String(item),
                             d.UInt16(value), d.UInt32(block_id), d.ByteArray(block), ignore_reply=not wait)

    def error_of(self, *args, **kwargs) -> str:
        try:
            self.post(*args, **kwargs)
        except self.dbus.exceptions.DBusException as error:
            return error.get_dbus_name()
        return ""

    def test_execute_from_a_plain_client_and_garbage(self):
        d = self.dbus
        self.assertEqual(self.dde.Initiate(d.UInt32(77), "Srv", "Nothing"), [])
        answers = self.dde.Initiate(d.UInt32(77), "Srv", "Data")
        self.assertEqual(len(answers), 1)
        window, application, topic = answers[0]
        self.assertEqual((str(application), str(topic)), ("Srv", "Data"))
        self.assertEqual(self.error_of(window, 1000, block_id=9, block=b"fine\0"), "")

        malformed = "org.morvane.Dde1.Error.Malformed"
        garbage = [
            ("unknown message", dict(message=1234), malformed),
            ("block longer than a segment", dict(message=999, item="x", block=b"a" * 70000), malformed),
            ("data block without its header", dict(message=997, item="x", block=b"\1"), malformed),
            ("item longer than an atom", dict(message=998, item="i" * 300), malformed),
            ("acknowledgement of commands never sent", dict(message=996, block_id=5), malformed),
            ("a window outside the conversation", dict(message=998, item="x", sender=78),
             "org.morvane.Dde1.Error.NoConversation"),
        ]
        for what, fields, error in garbage:
            with self.subTest(what):
                self.assertEqual(self.error_of(window, **fields), error)
        # A flood while the server is busy overfills its queue: what does
        # not fit is dropped; beyond a bound of unanswered commands the
        # transport refuses more; the server keeps serving.
        self.post(window, 1000, block_id=9, block=b"slow\0", wait=False)
        for _ in range(200):
            self.post(window, 1000, block_id=9, block=b"flood\0", wait=False)
        # The request waits behind the flood in the server's queue.
        self.assertEqual(subprocess.run([MVNDDE, "--timeout", "60", "Srv", "Data", "request", "stock"],
                                        capture_output=True,
                                        text=True, timeout=TIMEOUT).stdout, "stock=12\n")
        self.assertEqual(self.error_of(window, 1000, block_id=9, block=b"fine\0"), "")
        self.post(window, 1000, block_id=9, block=b"quit\0")
        self.post(window, 993)
        self.bus.close()
        self.assertEqual(self.server.finish(), 0)
        log = self.server.print_log.read_bytes().decode("cp1252")
        # Session 1 was the server's for the topic it did not take.
        self.assertIn("event\t     2.0000\t    14.0000\tfine\t", log)
        self.assertIn("event\t     2.0000\t    14.0000\tquit\t", log)
        served = log.count("\tflood\t")
        dropped = sum(1 for line in self.server.error_log.read_bytes().decode("cp1252").splitlines()
                      if line.startswith("Warning: Queue full: EXECUTE to ") and '"flood"' in line)
        self.assertGreater(served, 0)
        self.assertGreater(dropped, 0)
        self.assertLess(served + dropped, 200)


if __name__ == "__main__":
    unittest.main()
