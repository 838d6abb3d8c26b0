#!/usr/bin/env python3
"""The players' page in a real browser: Debian's headless Chromium, driven through
chromium-driver, opens the page that the program (web_probe) serves on the loopback address,
and follows a draw, a new game, the round's pattern and a player's own sheet, in Japanese and in English, upright
and sideways.

    test_browser.py PATH-TO-web_probe

Exits 77 (skipped) where Chromium, its driver or Selenium is not installed."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.common.exceptions import StaleElementReferenceException
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    webdriver = None

PROBE = sys.argv.pop(1) if len(sys.argv) > 1 else ""
BROWSER = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")
# How long a page may take to show what the program sent: far more than it takes, so that a
# loaded machine does not fail the test; the real figure is measured in bench/.
WAIT = 10


class Probe:
    """The program, with its page on."""

    def __init__(self):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        self.process = subprocess.Popen([PROBE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        env=env, text=True, bufsize=1)
        line = self.process.stdout.readline().strip()
        if not line.startswith("url "):
            raise RuntimeError("the probe did not serve the page: " + line)
        self.url = line[4:]

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def close(self):
        try:
            self.ask("quit")
        except (BrokenPipeError, OSError):
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()


def browser(language, width, height, profile):
    options = webdriver.ChromeOptions()
    options.binary_location = BROWSER
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--lang=" + language,
                 "--window-size=%d,%d" % (width, height)):
        options.add_argument(flag)
    # Chromium refuses to run as root with its sandbox; a user's run keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(DRIVER), options=options)


class PageTest(unittest.TestCase):
    language = "ja-JP"
    size = (390, 844)

    @classmethod
    def setUpClass(cls):
        cls.probe = Probe()
        cls.profile = tempfile.TemporaryDirectory()
        cls.driver = browser(cls.language, cls.size[0], cls.size[1], cls.profile.name)
        cls.driver.get(cls.probe.url)
        cls.until(lambda d: d.find_element(By.ID, "status").get_attribute("class") == "live")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.probe.close()
        cls.profile.cleanup()

    @classmethod
    def until(cls, condition):
        # The page draws the card again for every state it is sent: an element found just
        # before a state came is gone once it is read, and is looked for again.
        return WebDriverWait(cls.driver, WAIT, ignored_exceptions=(StaleElementReferenceException,)).until(condition)

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def show_serial(self, serial):
        field = self.driver.find_element(By.ID, "serial")
        field.clear()
        field.send_keys(serial)
        self.driver.find_element(By.CSS_SELECTOR, "#ask button").click()

    def test_draw_new_game_and_sheet(self):
        self.assertEqual(self.probe.ask("draw 42"), "drawn 42")
        self.until(lambda d: self.text("number") == "42")
        self.assertEqual(self.text("letter"), "N")
        self.assertEqual(self.text("count"), "1")
        self.assertIn("c2", self.driver.find_element(By.ID, "ball").get_attribute("class"))
        board = self.driver.find_elements(By.CSS_SELECTOR, "#board .cell.on")
        self.assertEqual([cell.text for cell in board], ["42"])

        self.assertEqual(self.probe.ask("draw 7"), "drawn 7")
        self.until(lambda d: self.text("number") == "7")
        self.assertEqual(self.text("history"), "42")
        self.assertEqual(self.text("count"), "2")

        self.assertEqual(self.probe.ask("new"), "new")
        self.until(lambda d: self.text("count") == "0")
        self.assertEqual(self.text("number"), "–")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#board .cell.on"), [])

        # The player's own sheet, marked as the numbers come.
        cells = self.probe.ask("sheet 2").split()[2:]
        self.assertEqual(len(cells), 25)
        self.show_serial("２")
        self.until(lambda d: d.find_element(By.ID, "card").is_displayed())
        shown = [c.text for c in self.driver.find_elements(By.CSS_SELECTOR, "#card span:not(.head)")]
        # The page shows the card row by row; the ledger keeps it column by column.
        self.assertEqual(shown, [cells[col * 5 + row] for row in range(5) for col in range(5)])
        self.assertEqual(self.text("result"), self.texts["notYet"])
        self.assertTrue(self.driver.current_url.endswith("#2"))
        first = int(cells[0])
        self.assertEqual(self.probe.ask("draw %d" % first), "drawn %d" % first)
        self.until(lambda d: "marked" in d.find_elements(By.CSS_SELECTOR, "#card span:not(.head)")[0]
                   .get_attribute("class"))
        marked = self.driver.find_elements(By.CSS_SELECTOR, "#card span.marked")
        self.assertEqual(sorted(c.text for c in marked), sorted([str(first), "F"]))

        # A serial that no sheet has, and one that is not a serial.
        self.show_serial("999")
        self.until(lambda d: self.text("result") == self.texts["unknown"].replace("%1", "999"))
        self.assertFalse(self.driver.find_element(By.ID, "card").is_displayed())
        self.show_serial("12a")
        self.until(lambda d: self.text("result") == self.texts["digits"])

    def test_in_the_phones_language(self):
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), self.texts["lang"])
        self.assertEqual(self.text("mine-heading"), self.texts["mycard"])

    def test_fits_the_screen(self):
        # Nothing wider than the phone's screen, upright or sideways.
        width = self.driver.execute_script("return document.documentElement.scrollWidth")
        inner = self.driver.execute_script("return window.innerWidth")
        self.assertLessEqual(width, inner)
        columns = self.driver.execute_script(
            "return getComputedStyle(document.getElementById('board')).gridTemplateColumns.split(' ').length")
        self.assertEqual(columns, 16 if self.size[0] > self.size[1] else 5)

    def test_round_line(self):
        # Hidden while the round is the game as it always was; named with its pattern once one
        # is chosen, and hidden again when it is taken back.
        self.assertFalse(self.driver.find_element(By.ID, "round").is_displayed())
        self.assertEqual(self.probe.ask("pattern 3"), "pattern 3")
        self.until(lambda d: d.find_element(By.ID, "round").is_displayed())
        # The round's number is whichever the games before made it.
        self.assertRegex(self.text("round-name"), "^" + re.escape(self.texts["round"]).replace("%1", "[0-9]+") + "$")
        self.assertEqual(self.text("pattern-name"), self.texts["corners"])
        spots = self.driver.find_elements(By.CSS_SELECTOR, "#pattern span")
        self.assertEqual([i for i, s in enumerate(spots) if "on" in s.get_attribute("class")], [0, 4, 20, 24])
        self.assertFalse(self.driver.find_element(By.ID, "winners").is_displayed())
        self.assertEqual(self.probe.ask("confirm 2"), "confirmed 2")
        self.until(lambda d: self.text("winners") == self.texts["winners"] + " " + self.texts["winner"].replace("%1", "2"))
        self.assertEqual(self.probe.ask("withdraw"), "withdrawn")
        self.until(lambda d: not d.find_element(By.ID, "winners").is_displayed())
        self.assertEqual(self.probe.ask("pattern 0"), "pattern 0")
        self.until(lambda d: not d.find_element(By.ID, "round").is_displayed())

    def test_nothing_from_outside(self):
        # No request left the page, and its policy stopped nothing of its own.
        for entry in self.driver.get_log("browser"):
            self.assertNotIn("Content Security Policy", entry["message"])
            self.assertNotEqual(entry["level"], "SEVERE", entry["message"])
        outside = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)"
            ".filter(n => !n.startsWith(location.origin) && !n.startsWith('ws://' + location.host))")
        self.assertEqual(outside, [])


class EnglishSideways(PageTest):
    language = "en-US"
    size = (844, 390)


JAPANESE = {"lang": "ja", "mycard": "わたしのカード", "notYet": "まだです", "unknown": "通し番号 %1 のカードは記録にありません",
            "digits": "通し番号は数字で入力してください", "round": "第 %1 ゲーム", "corners": "四すみ",
            "winners": "当選", "winner": "%1 番"}
ENGLISH = {"lang": "en", "mycard": "My card", "notYet": "Not yet", "unknown": "No card with serial %1 is on record",
           "digits": "Type the serial in digits", "round": "Round %1", "corners": "Four corners",
           "winners": "Winners", "winner": "#%1"}
PageTest.texts = JAPANESE
EnglishSideways.texts = ENGLISH


if __name__ == "__main__":
    if webdriver is None or not BROWSER or not DRIVER:
        print("skipped: chromium, chromium-driver or python3-selenium is not installed")
        sys.exit(77)
    if not PROBE:
        print("usage: test_browser.py PATH-TO-web_probe", file=sys.stderr)
        sys.exit(2)
    unittest.main(verbosity=2)
