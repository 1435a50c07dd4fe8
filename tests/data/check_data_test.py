#!/usr/bin/env python3
"""The data check itself: it passes the package's data files and fails each kind of
fault it is there to catch, planted in a copy of those files."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DATA = os.path.join(SOURCE, "data")
CHECK = os.path.join(DATA, "check_data.py")


def run_check(folder):
    done = subprocess.run([sys.executable, CHECK, folder], capture_output=True,
                          text=True)
    return done.returncode, done.stdout


class Copy:
    """A copy of the package's data files that a case may change."""

    def __enter__(self):
        self.dir = tempfile.mkdtemp()
        for name in os.listdir(DATA):
            if name.upper().endswith((".DAT", ".DOC", ".CFG")):
                shutil.copy(os.path.join(DATA, name), self.dir)
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def lines(self, name):
        with open(self.path(name), "rb") as f:
            return f.read().decode("latin-1").split("\r\n")[:-1]

    def write(self, name, lines):
        with open(self.path(name), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))

    def replace(self, name, old, new):
        lines = self.lines(name)
        k = lines.index(old)
        lines[k] = new
        self.write(name, lines)


def entry_line(copy, group, word):
    """The line of TEMPRIX.DAT that holds word entry `word` of `group`."""
    lines = copy.lines("TEMPRIX.DAT")
    return lines[(group - 1) * 6 + word]


class PackageData(unittest.TestCase):
    def test_the_package_data_pass(self):
        code, out = run_check(DATA)
        self.assertEqual(code, 0, out)


class WordFile(unittest.TestCase):
    def assertFails(self, copy, text):
        code, out = run_check(copy.dir)
        self.assertEqual(code, 1, out)
        self.assertIn(text, out)

    def test_definition_breaks(self):
        # Each text below is written as group 2's first word entry, its first characters
        # replaced by the entry's own word and full stop, so only the break rule can fail.
        cases = (
            # a word across the break after character 75
            ("x" * 60 + " abcdefghijklmnop", "splits"),
            # an entry that ends exactly at the break: an empty row after it
            ("x" * 60 + " " + "y" * 14, "nothing on it"),
            # a blank right after the break: the next row starts out of line
            ("x" * 60 + " " + "y" * 14 + " zz", "out of line"),
            # the second break, after character 130
            ("x" * 74 + " " + "y" * 100, "character 130"),
        )
        for definition, text in cases:
            with self.subTest(text), Copy() as copy:
                old = entry_line(copy, 2, 1)
                word = old.split(".", 1)[0]
                entry = word + ". " + definition[len(word) + 2:]
                copy.replace("TEMPRIX.DAT", old, entry)
                self.assertFails(copy, text)

    def test_a_clean_two_row_entry_passes(self):
        with Copy() as copy:
            old = entry_line(copy, 2, 1)
            word = old.split(".", 1)[0]
            first = (word + ". " + "x" * 80)[:74] + " "
            copy.replace("TEMPRIX.DAT", old, first + "goes on at the indent.")
            code, out = run_check(copy.dir)
            self.assertEqual(code, 0, out)

    def test_score_sheet_words_follow_the_word_file(self):
        with Copy() as copy:
            ptl = copy.lines("PTL.DAT")
            ptl[0], ptl[40] = ptl[40], ptl[0]  # two temperaments' group 1 swapped
            copy.write("PTL.DAT", ptl)
            self.assertFails(copy, "PTL.DAT: Sanguine group 1")

    def test_a_word_changed_in_one_file_only(self):
        with Copy() as copy:
            old = entry_line(copy, 21, 1)
            copy.replace("TEMPRIX.DAT", old, "Scatty." + old.split(".", 1)[1])
            self.assertFails(copy, "word file has 'Scatty'")


PAGE = 23


class ProfileDescriptions(unittest.TestCase):
    def test_faults_of_a_description(self):
        with Copy() as original:
            lines = original.lines("PROFILE.DAT")
        choleric = lines[1]
        cases = (
            ('"C","One. Two. Three."', "Choleric has 3 sentences"),
            ('"C","A. B. C. D. E. F. G."', "Choleric has 7 sentences"),
            (choleric.replace("impatience", "a disorder"), "Choleric uses 'disorder'"),
            (choleric.replace("credit", "credit at their job"), "Choleric uses 'job'"),
            ('"M"' + choleric[3:], "entry 2 should be for Choleric"),
            ('"C","' + "Long words. " * 60 + '"', "characters (max 600)"),
        )
        for line, text in cases:
            with self.subTest(text=text), Copy() as copy:
                changed = list(lines)
                changed[1] = line
                copy.write("PROFILE.DAT", changed)
                code, out = run_check(copy.dir)
                self.assertEqual(code, 1, out)
                self.assertIn(text, out)

    def test_an_entry_missing(self):
        with Copy() as copy:
            copy.write("PROFILE.DAT", copy.lines("PROFILE.DAT")[1:])
            code, out = run_check(copy.dir)
            self.assertEqual(code, 1, out)
            self.assertIn("a code and a description for each", out)


class Documents(unittest.TestCase):
    """DOCPAGE pages by 23 lines and its End shows the last 12, so the documents are
    laid out in whole pages but for a last page of exactly 12 lines, which End and
    PgDn both show from its header; each case breaks that layout once."""

    def assertFails(self, copy, text):
        code, out = run_check(copy.dir)
        self.assertEqual(code, 1, out)
        self.assertIn(text, out)

    def pages_ending_in_two_blanks(self, lines):
        return [k for k in range(PAGE - 1, len(lines) - PAGE, PAGE)
                if not lines[k].strip() and not lines[k - 1].strip()]

    def test_page_layout_faults(self):
        for name in ("ADDINFO.DOC", "TEMPRIX.DOC"):
            cases = []
            with Copy() as copy:
                lines = copy.lines(name)
            ends = self.pages_ending_in_two_blanks(lines)
            self.assertTrue(ends, name)
            k = ends[0]
            # a last page one line short: End would show the page before it
            cases.append((lines[:-1], "the last page holds 11 lines"))
            # a last page padded full: End would open it part-way down
            cases.append((lines + [""] * 11, "the last page holds 23 lines"))
            # a line of exactly 79 characters becomes two display lines
            cases.append((lines[:k] + ["  " + "x" * 77] + lines[k + 1:],
                          "display lines"))
            # a paragraph running over the end of a page
            cases.append((lines[:k] + ["  and so it goes on"] + lines[k + 1:],
                          "inside a paragraph"))
            # a heading on the last lines of a page, its text on the next
            cases.append((lines[:k - 1] + ["  A HEADING"] + lines[k:],
                          "cut from its text"))
            # a heading right below a line of text
            text = next(j for j in range(k - PAGE + 2, k) if lines[j].strip()
                        and lines[j + 1].strip() and lines[j].startswith("  ")
                        and any(c.islower() for c in lines[j]))
            cases.append((lines[:text + 1] + ["  ANOTHER HEADING"] +
                          lines[text + 1:k] + lines[k + 1:],
                          "neither starts a page nor follows a blank line"))
            # an introduction cut from what it introduces
            cases.append((lines[:k - 1] + ["  These are the keys:"] + lines[k:],
                          "cut from what it introduces"))
            # a page header that miscounts
            cases.append(([lines[0].replace("Page 1 of", "Page 2 of")] + lines[1:],
                          "should be the header of page 1"))
            # the contents naming the wrong page
            entry = next(j for j, x in enumerate(lines)
                         if "...." in x and x.rstrip()[-1].isdigit())
            wrong = lines[entry][:-1] + str((int(lines[entry][-1]) + 1) % 10)
            cases.append((lines[:entry] + [wrong] + lines[entry + 1:],
                          "the contents (line %d)" % (entry + 1)))
            for changed, text in cases:
                with self.subTest(name=name, fault=text), Copy() as copy:
                    copy.write(name, changed)
                    self.assertFails(copy, name + ": ")
                    self.assertFails(copy, text)


if __name__ == "__main__":
    unittest.main()
