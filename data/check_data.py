#!/usr/bin/env python3
"""Consistency check of the TEMPRIX data files in this directory.

Checks TEMPRIX.DAT, PTL.DAT, the 24 key-phrase files, the profile's
descriptions PROFILE.DAT, TEMPRIX.CFG and the two documents ADDINFO.DOC and
TEMPRIX.DOC. Standard library only.

Usage: python3 check_data.py [directory]      (default: this file's folder)
Exit status 0 when everything passes, 1 otherwise.
"""
import os
import re
import sys

# Position (1-4) of each temperament's word in each group, in the order
# Sanguine, Choleric, Melancholy, Phlegmatic (the program's answer key).
ANSWER_KEY = {
    1: (1, 2, 3, 4), 2: (2, 3, 1, 4), 3: (3, 4, 2, 1), 4: (4, 3, 1, 2),
    5: (1, 4, 2, 3), 6: (4, 3, 2, 1), 7: (4, 3, 1, 2), 8: (2, 1, 3, 4),
    9: (4, 3, 1, 2), 10: (3, 4, 2, 1), 11: (2, 1, 4, 3), 12: (1, 4, 3, 2),
    13: (4, 2, 1, 3), 14: (1, 2, 4, 3), 15: (4, 3, 2, 1), 16: (3, 2, 1, 4),
    17: (4, 3, 2, 1), 18: (4, 2, 3, 1), 19: (4, 3, 1, 2), 20: (1, 2, 3, 4),
    21: (1, 2, 3, 4), 22: (1, 2, 4, 3), 23: (4, 3, 2, 1), 24: (3, 4, 1, 2),
    25: (4, 1, 2, 3), 26: (3, 4, 1, 2), 27: (2, 1, 3, 4), 28: (4, 3, 2, 1),
    29: (1, 3, 4, 2), 30: (1, 3, 2, 4), 31: (4, 3, 2, 1), 32: (4, 2, 1, 3),
    33: (2, 3, 4, 1), 34: (1, 3, 2, 4), 35: (1, 4, 2, 3), 36: (3, 2, 4, 1),
    37: (4, 2, 1, 3), 38: (4, 3, 2, 1), 39: (2, 4, 1, 3), 40: (4, 3, 2, 1),
}
CODES = "SCMP"
NAMES = ("Sanguine", "Choleric", "Melancholy", "Phlegmatic")
PHRASE_SUFFIXES = ("SE.DAT", "SW.DAT", "SF.DAT", "WE.DAT", "WW.DAT", "WF.DAT")
# Longest word that keeps the score-sheet columns in place: the word after
# the mark column must end before the next column (S 16, C 18, M 18, P 19).
SHEET_WORD_MAX = (16, 18, 18, 19)
# Rows of the definitions display: break after these character positions.
BREAKS = (75, 130, 185, 240, 295, 350, 405)
CFG_ITEMS = ("DATA\\", "14", "1", "3", "LPT1", "YES", "1200", "N", "8", "1",
             "NO")
CFG_MAX = (78, 8, 8, 8, 8, 4, 4, 2, 2, 2, 3)

errors = []


def fail(msg):
    errors.append(msg)


def read_items(data, name):
    """Split file bytes into items by the data-file item syntax.

    Blanks, CR and LF before an item are skipped; an item that begins with
    a double quote runs to the next double quote (quotes removed); any other
    item ends at a comma or a line end (CR or LF). Ctrl-Z ends the file.
    """
    text = data.split(b"\x1a", 1)[0].decode("latin-1")
    items = []
    i, n = 0, len(text)
    while True:
        while i < n and text[i] in " \r\n":
            i += 1
        if i >= n:
            break
        if text[i] == '"':
            j = text.find('"', i + 1)
            if j < 0:
                fail("%s: unterminated quoted item" % name)
                j = n
            items.append(text[i + 1:j])
            i = j + 1
            # skip to the end of the item (comma or line end)
            while i < n and text[i] not in ",\r\n":
                i += 1
            if i < n and text[i] == ",":
                i += 1
        else:
            j = i
            while j < n and text[j] not in ",\r\n":
                j += 1
            items.append(text[i:j])
            i = j + 1 if j < n and text[j] == "," else j
    return items


def load(path, name):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        fail("%s: cannot read (%s)" % (name, e))
        return None
    check_bytes(data, name)
    return data


def check_bytes(data, name):
    """Plain ASCII, every line ended by CR LF, the last one included."""
    for k, b in enumerate(data):
        if b > 126 or (b < 32 and b not in (10, 13)):
            fail("%s: byte %d at offset %d is not plain ASCII" % (name, b, k))
            break
    if data.replace(b"\r\n", b"").count(b"\r") or \
            data.replace(b"\r\n", b"").count(b"\n"):
        fail("%s: a line end is not CR LF" % name)
    if data and not data.endswith(b"\r\n"):
        fail("%s: last line has no CR LF" % name)


def display_rows(entry):
    return 1 + sum(1 for b in BREAKS if len(entry) >= b)


def check_breaks(entry, name, g, w):
    """The definitions display breaks an entry after fixed character positions
    and goes on at column 23 of the next row. Every break must fall between
    two words, and the row after it must start with a word."""
    for b in BREAKS:
        if len(entry) < b:
            break
        if len(entry) == b:
            fail("%s: group %d entry %d ends at the break after character %d,"
                 " leaving a row with nothing on it" % (name, g, w, b))
        elif entry[b - 1] != " " and entry[b] != " ":
            fail("%s: group %d entry %d splits %r at the break after"
                 " character %d" % (name, g, w, entry[b - 8:b] + "|"
                                    + entry[b:b + 8], b))
        elif entry[b] == " ":
            fail("%s: group %d entry %d has a blank after the break after"
                 " character %d, so its next row starts out of line"
                 % (name, g, w, b))


def check_word_file(folder):
    name = "TEMPRIX.DAT"
    data = load(os.path.join(folder, name), name)
    if data is None:
        return None
    items = read_items(data, name)
    groups = {}
    k = 0
    seen_words = {}
    for g in range(1, 41):
        fields = []
        while True:
            if k >= len(items):
                fail("%s: file ends inside record %d" % (name, g))
                return None
            item = items[k]
            k += 1
            fields.append(item)
            if item.startswith("@"):
                break
        if len(fields) > 10:
            fail("%s: record %d has %d fields (max 10)" % (name, g,
                                                          len(fields)))
        if len(fields) != 6:
            fail("%s: record %d has %d fields, expected 6" % (name, g,
                                                             len(fields)))
            continue
        if fields[0].strip() != str(g):
            fail("%s: record %d is numbered %r" % (name, g, fields[0]))
        if fields[5] != "@":
            fail("%s: record %d terminator is %r" % (name, g, fields[5]))
        entries = fields[1:5]
        words = []
        rows = 0
        for w, entry in enumerate(entries, 1):
            if "." not in entry:
                fail("%s: group %d word %d has no full stop" % (name, g, w))
                words.append(entry)
                continue
            word = entry.split(".", 1)[0]
            definition = entry.split(".", 1)[1].strip()
            words.append(word)
            if not word or word != word.strip():
                fail("%s: group %d word %d %r is empty or padded"
                     % (name, g, w, word))
            if len(word) > 20:
                fail("%s: group %d word %r longer than 20" % (name, g, word))
            if len(entry) > 460:
                fail("%s: group %d entry %d longer than 460" % (name, g, w))
            if not definition:
                fail("%s: group %d word %r has no definition" % (name, g,
                                                                 word))
            if '"' in entry:
                fail("%s: group %d entry %d holds a double quote" % (name, g,
                                                                     w))
            check_breaks(entry, name, g, w)
            rows += display_rows(entry)
            key = word.lower()
            if key in seen_words:
                fail("%s: word %r used in groups %d and %d"
                     % (name, word, seen_words[key], g))
            seen_words[key] = g
        if rows > 18:
            fail("%s: group %d needs %d definition rows (max 18)"
                 % (name, g, rows))
        if len(set(x.lower() for x in words)) != 4:
            fail("%s: group %d has repeated words" % (name, g))
        groups[g] = words
    rest = [x for x in items[k:] if x.strip()]
    if rest:
        fail("%s: %d items after record 40" % (name, len(rest)))
    return groups


def check_sheet_words(folder, groups):
    name = "PTL.DAT"
    data = load(os.path.join(folder, name), name)
    if data is None:
        return
    items = read_items(data, name)
    if len(items) != 160:
        fail("%s: %d items, expected 160" % (name, len(items)))
        return
    for t in range(4):
        for g in range(1, 41):
            word = items[t * 40 + g - 1]
            if len(word) > SHEET_WORD_MAX[t]:
                fail("%s: %s word %r of group %d too long for the sheet"
                     % (name, NAMES[t], word, g))
            if groups is None or g not in groups:
                continue
            expect = groups[g][ANSWER_KEY[g][t] - 1]
            if word != expect:
                fail("%s: %s group %d is %r, word file has %r"
                     % (name, NAMES[t], g, word, expect))


def check_phrase_files(folder):
    for c in CODES:
        counts = []
        for suffix in PHRASE_SUFFIXES:
            name = c + suffix
            data = load(os.path.join(folder, name), name)
            if data is None:
                continue
            items = read_items(data, name)
            if "@" not in items:
                fail("%s: no @ item" % name)
                continue
            end = items.index("@")
            phrases = items[:end]
            counts.append(len(phrases))
            if [x for x in items[end + 1:] if x.strip()]:
                fail("%s: items after @" % name)
            if len(phrases) > 17:
                fail("%s: %d phrases (max 17)" % (name, len(phrases)))
            if not phrases:
                fail("%s: empty list" % name)
            for p in phrases:
                if len(p) > 38:
                    fail("%s: phrase %r has %d characters (max 38)"
                         % (name, p, len(p)))
                if p != p.rstrip():
                    fail("%s: phrase %r has trailing blanks" % (name, p))
                if '"' in p:
                    fail("%s: phrase %r holds a double quote" % (name, p))
        # A printed chart page holds 17 fixed lines plus one line per phrase
        # of its three lists; keep each page within a 66-line sheet.
        if len(counts) == 6:
            for half, label in ((counts[:3], "strengths"),
                                (counts[3:], "weaknesses")):
                if 17 + sum(half) > 66:
                    fail("%s: %s chart page would need %d lines"
                         % (c, label, 17 + sum(half)))


# The profile's descriptions are read by someone handed the page: plain words,
# no labels of illness and no steering towards or away from any kind of work.
DESCRIPTION_SENTENCES = (4, 6)
DESCRIPTION_MAX = 600
UNFIT_WORDS = ("disorder", "diagnos", "clinical", "patholog", "symptom",
               "therap", "patient", "neuro", "psychiatr", "depress", "anxiety",
               "manic", "obsess", "compuls", "illness", "syndrome", "career",
               "job", "profession", "occupation", "employ", "hire", "hiring")


def check_descriptions(folder):
    data = load(os.path.join(folder, "PROFILE.DAT"), "PROFILE.DAT")
    if data is None:
        return
    if any(b > 0x7e or (b < 0x20 and b not in (0x0d, 0x0a)) for b in data):
        fail("PROFILE.DAT: holds a byte that is not plain ASCII text")
    items = read_items(data, "PROFILE.DAT")
    if items[-1:] != ["@"] or len(items) != 2 * len(CODES) + 1:
        fail("PROFILE.DAT: should hold a code and a description for each of"
             " S, C, M, P, then @ (found %d items)" % len(items))
        return
    for k, code in enumerate(CODES):
        name = NAMES[k]
        if items[2 * k] != code:
            fail("PROFILE.DAT: entry %d should be for %s (%s), not %r"
                 % (k + 1, name, code, items[2 * k]))
        text = items[2 * k + 1]
        sentences = len(re.findall(r"[.!?](?:\s|$)", text))
        if not DESCRIPTION_SENTENCES[0] <= sentences <= DESCRIPTION_SENTENCES[1]:
            fail("PROFILE.DAT: %s has %d sentences (%d to %d)"
                 % (name, sentences, *DESCRIPTION_SENTENCES))
        if len(text) > DESCRIPTION_MAX:
            fail("PROFILE.DAT: %s has %d characters (max %d)"
                 % (name, len(text), DESCRIPTION_MAX))
        words = re.findall(r"[a-z]+", text.lower())
        for unfit in UNFIT_WORDS:
            if any(w.startswith(unfit) for w in words):
                fail("PROFILE.DAT: %s uses %r" % (name, unfit))


def check_config(folder):
    name = "TEMPRIX.CFG"
    data = load(os.path.join(folder, name), name)
    if data is None:
        return
    lines = data.decode("latin-1").split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if tuple(lines) != CFG_ITEMS:
        fail("%s: items %r, expected %r" % (name, lines, list(CFG_ITEMS)))
    for k, line in enumerate(lines[:11]):
        if len(line) > CFG_MAX[k] or "," in line or '"' in line \
                or line != line.strip():
            fail("%s: line %d %r is not a bare item of allowed length"
                 % (name, k + 1, line))


# DOCPAGE shows 23 document lines a page and pages by 23, and it never puts a
# line below the last 12 at the top: End shows the last 12 lines, and a PgDn
# that would go further stops there too. Both land on the last page's header
# only when that page holds exactly 12 lines; a longer last page would open
# part-way down, a shorter one would show the end of the page before it.
PAGE_LINES = 23
LAST_PAGE_LINES = 12
VIEW_WIDTH = 79
RUNNING_HEADER = re.compile(r"^ TEMPRIX - (.+?) +Page (\d+) of (\d+)$")
CONTENTS_ENTRY = re.compile(r"^ {2,}(\S.*?) \.{3,} *(\d+)$")


def display_lines(lines):
    """The document's lines as DOCPAGE loads them: pieces of at most 79
    characters, and an empty piece after a line of exactly 79 (or a multiple
    of 79) characters, whose line end is read on its own."""
    shown = []
    for line in lines:
        while len(line) >= VIEW_WIDTH:
            shown.append(line[:VIEW_WIDTH])
            line = line[VIEW_WIDTH:]
        shown.append(line)
    return shown


def is_heading(lines, k):
    """A heading is a chapter title (the line above a rule of "=") or a line of
    capitals two blanks in (a section heading, or a message's text in a list
    of messages); list items, tables, commands and the page header are not."""
    line = lines[k]
    text = line.strip()
    if not text or set(text) == {"="} or RUNNING_HEADER.match(line):
        return False
    if k + 1 < len(lines) and lines[k + 1].strip() and \
            set(lines[k + 1].strip()) == {"="}:
        return True
    return line.startswith("  ") and line[2] != " " and \
        any(c.isalpha() for c in text) and not any(c.islower() for c in text) \
        and text[0] not in "*-+|" and "..." not in text


def check_paging(name, lines):
    """Every page break falls between paragraphs, every heading starts a page
    or follows a blank line on its page and has its text on the same page, the
    running page headers count the pages, the contents name the right pages,
    and the last page holds exactly the lines End shows."""
    pages = (len(lines) + PAGE_LINES - 1) // PAGE_LINES
    last_page = len(lines) - (pages - 1) * PAGE_LINES
    if last_page != LAST_PAGE_LINES:
        fail("%s: %d display lines, so the last page holds %d lines; it must"
             " hold %d, so that End and PgDn show it from its first line"
             % (name, len(lines), last_page, LAST_PAGE_LINES))
    headed = RUNNING_HEADER.match(lines[0]) is not None if lines else False
    title = RUNNING_HEADER.match(lines[0]).group(1) if headed else None

    def body_start(k):
        return k - k % PAGE_LINES + (1 if headed else 0)

    for k, line in enumerate(lines):
        header = RUNNING_HEADER.match(line)
        if k % PAGE_LINES == 0 and headed:
            page = k // PAGE_LINES + 1
            if not header or header.group(1) != title or \
                    header.group(2, 3) != (str(page), str(pages)):
                fail("%s: line %d should be the header of page %d of %d"
                     % (name, k + 1, page, pages))
            continue
        if header:
            fail("%s: line %d is a page header inside page %d"
                 % (name, k + 1, k // PAGE_LINES + 1))
        if k % PAGE_LINES == PAGE_LINES - 1 and k != len(lines) - 1:
            if line.strip():
                fail("%s: line %d ends page %d inside a paragraph, list or"
                     " table" % (name, k + 1, k // PAGE_LINES + 1))
            last = [x for x in lines[k - PAGE_LINES + 1:k] if x.strip()]
            if last and last[-1].rstrip().endswith(":"):
                fail("%s: page %d ends with %r, cut from what it introduces"
                     % (name, k // PAGE_LINES + 1, last[-1].strip()))
        if not is_heading(lines, k):
            continue
        if k != body_start(k) and (lines[k - 1].strip() or
                                   k - 1 < body_start(k)):
            fail("%s: heading %r (line %d) neither starts a page nor follows"
                 " a blank line" % (name, line.strip(), k + 1))
        after = k + 1
        while after < len(lines) and (not lines[after].strip() or
                                      set(lines[after].strip()) == {"="}):
            after += 1
        if after < len(lines) and after // PAGE_LINES != k // PAGE_LINES:
            fail("%s: heading %r (line %d) is cut from its text by the end of"
                 " page %d" % (name, line.strip(), k + 1, k // PAGE_LINES + 1))
    if not headed:
        return
    for k, line in enumerate(lines):
        entry = CONTENTS_ENTRY.match(line)
        if not entry:
            continue
        page = int(entry.group(2))
        want = entry.group(1).upper()
        where = [j // PAGE_LINES + 1 for j, x in enumerate(lines)
                 if x.strip() == want]
        if page not in where:
            fail("%s: the contents (line %d) put %r on page %d; it is on %s"
                 % (name, k + 1, entry.group(1), page,
                    "page %d" % where[0] if where else "no page"))


def check_documents(folder):
    for name in ("ADDINFO.DOC", "TEMPRIX.DOC"):
        data = load(os.path.join(folder, name), name)
        if data is None:
            continue
        lines = data.decode("latin-1").split("\r\n")
        if lines and lines[-1] == "":
            lines.pop()
        for k, line in enumerate(lines, 1):
            if len(line) > 79:
                fail("%s: line %d has %d characters (max 79)"
                     % (name, k, len(line)))
            if "\t" in line:
                fail("%s: line %d holds a tab" % (name, k))
        check_paging(name, display_lines(lines))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else \
        os.path.dirname(os.path.abspath(__file__))
    groups = check_word_file(folder)
    check_sheet_words(folder, groups)
    check_phrase_files(folder)
    check_descriptions(folder)
    check_config(folder)
    check_documents(folder)
    if errors:
        for e in errors:
            print("FAIL: " + e)
        print("%d problem(s) found" % len(errors))
        return 1
    print("all data files OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
