#!/usr/bin/env python3
"""The window's translations (translations/clubdeco_*.ts): every message translated, no
placeholder or access key lost or added, and no text of the sources missing from the files.

Usage: translations_test.py SOURCE_DIR LUPDATE
"""
import collections
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

SOURCE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
LUPDATE = sys.argv[2] if len(sys.argv) > 2 else "lupdate"
LANGUAGES = ["de", "fr"]

PLACEHOLDER = re.compile(r"%(\d+)")
TAG = re.compile(r"<(/?[a-zA-Z]+)[^>]*>")


def access_keys(text):
    """The characters after each single "&" ("&&" is a literal ampersand)."""
    keys, i = [], 0
    while i < len(text) - 1:
        if text[i] == "&":
            if text[i + 1] != "&":
                keys.append(text[i + 1])
            i += 2
        else:
            i += 1
    return keys


def faults(source, translation):
    """What is wrong with one translation of `source`; empty when it is fine."""
    found = []
    if not translation or not translation.strip():
        return ["empty"]
    if sorted(set(PLACEHOLDER.findall(source))) != sorted(set(PLACEHOLDER.findall(translation))):
        found.append("placeholders %s became %s" % (sorted(set(PLACEHOLDER.findall(source))),
                                                    sorted(set(PLACEHOLDER.findall(translation)))))
    source_keys, translated_keys = access_keys(source), access_keys(translation)
    if len(source_keys) != len(translated_keys):
        found.append("access keys %s became %s" % (source_keys, translated_keys))
    if any(not key.strip() for key in translated_keys):
        found.append("an access key on a space")
    if collections.Counter(TAG.findall(source)) != collections.Counter(TAG.findall(translation)):
        found.append("rich-text tags differ")
    if source.count("\n") != translation.count("\n"):
        found.append("line breaks differ")
    # A leading or trailing space joins the text to another; "…" says a dialog follows.
    if source[:1].isspace() != translation[:1].isspace():
        found.append("leading space differs")
    if source[-1:].isspace() != translation[-1:].isspace():
        found.append("trailing space differs")
    if source.endswith("…") != translation.endswith("…"):
        found.append("the closing … differs")
    return found


def messages(path):
    """(context, source, translation, type) of every message of a .ts file."""
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            yield (name, message.findtext("source"), translation.text or "",
                   translation.get("type", ""))


def problems(path):
    found = []
    for context, source, translation, kind in messages(path):
        where = "%s: %s %r" % (Path(path).name, context, source[:60])
        if kind:
            found.append("%s is %s" % (where, kind))
            continue
        found += ["%s: %s" % (where, fault) for fault in faults(source, translation)]
    return found


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
TRANSLATED_BEFORE = re.compile(r'(\btr|translate|QT_TRANSLATE_NOOP)\(\s*$|'
                               r'(translate|QT_TRANSLATE_NOOP)\(\s*"[^"]*",\s*$')
# Texts of the window's sources that are no translatable caption, each with its reason.
NOT_CAPTIONS = {
    "MS Sans Serif": "a font's name",
    "Liberation Sans": "a font's name",
    "<table cellspacing='6'>": "markup around translated rows",
    "the printer's": "the paper's name in the layout library's messages, shared with the "
                     "command line",
    "no display to open the window on: set DISPLAY, or use a command such as 'clubdeco "
    "compute'\\n": "written to the terminal before there is a window",
}
# Messages written in English where they arise and put into the window's language where it
# shows them (src/ui/translations.cpp, WindowMessage).
SHOWN_TRANSLATED = re.compile(
    r"^(' is not a valid floating point value| already has a section named '|"
    r": cannot be read|: is not a club file but a folder or a device|"
    r": the section would not compute to the window's results; nothing was written)$")


def untranslated_texts(text):
    """(line, text) of each string literal that reads as prose and is not marked for
    translation; adjacent literals count as one."""
    text = re.sub(r"//[^\n]*", lambda m: " " * len(m.group()), text)
    literals = list(LITERAL.finditer(text))
    found, i = [], 0
    while i < len(literals):
        group = [literals[i]]
        while i + 1 < len(literals) and not text[group[-1].end():literals[i + 1].start()].strip():
            i += 1
            group.append(literals[i])
        i += 1
        value = "".join(g.group(1) for g in group)
        if TRANSLATED_BEFORE.search(text[:group[0].start()].rstrip()):
            continue
        if re.search(r"[A-Za-z]{2,} [A-Za-z]{2,}", value):
            found.append((text.count("\n", 0, group[0].start()) + 1, value))
    return found


class TestSources(unittest.TestCase):
    def test_no_caption_of_the_window_escapes_translation(self):
        found = []
        for path in sorted([*(SOURCE / "src" / "ui").glob("*.cpp"),
                            *(SOURCE / "src" / "print_ui").glob("*.cpp")]):
            if path.name == "translations.cpp":
                continue  # the English patterns it recognises
            for line, value in untranslated_texts(path.read_text(encoding="utf-8")):
                if value in NOT_CAPTIONS or SHOWN_TRANSLATED.match(value):
                    continue
                found.append("%s:%d: %s" % (path.name, line, value))
        self.assertEqual(found, [], "wrap these in tr()")

    def test_the_scan_sees_what_it_must(self):
        source = '''
            label->setText("Enter both lengths.");
            button->setText(tr("&Show"));
            auto x = QCoreApplication::translate("ctx", "A tooltip text");
            const char* n = QT_TRANSLATE_NOOP("ctx", "Greyed: an entry");
            // a comment with "quoted words here"
            throw TFailure("Name the printer, or "
                           "a name of your own");
            setObjectName("CalibrationDialog");
        '''
        self.assertEqual([v for _, v in untranslated_texts(source)],
                         ["Enter both lengths.", "Name the printer, or a name of your own"])


class TestTheCheck(unittest.TestCase):
    """The check itself finds the faults it is there for."""

    def test_faults(self):
        cases = [
            ("Export %1", "%1 exportieren", []),
            ("Export %1", "Exportieren", ["placeholders"]),
            ("%1 of %2", "%1 von %2 %3", ["placeholders"]),
            ("&Compute", "&Rechnen", []),
            ("&Compute", "Rechnen", ["access keys"]),
            ("Fish && chips", "Fisch && Pommes", []),
            ("&Save", "& Sichern", ["an access key on a space"]),
            ("<p>Licence: %1</p>", "Lizenz: %1", ["rich-text tags"]),
            ("Open club…", "Keule öffnen", ["the closing …"]),
            (" · drawn at %1", "gezeichnet mit %1", ["leading space"]),
            ("%1.\n\nReplace it?", "%1. Ersetzen?", ["line breaks"]),
            ("Print", "", ["empty"]),
        ]
        for source, translation, expected in cases:
            with self.subTest(source=source, translation=translation):
                found = faults(source, translation)
                self.assertEqual(len(found), len(expected), found)
                for fault, start in zip(found, expected):
                    self.assertTrue(fault.startswith(start), found)


class TestTranslations(unittest.TestCase):
    def test_every_message_is_translated_whole(self):
        for language in LANGUAGES:
            with self.subTest(language=language):
                path = SOURCE / "translations" / ("clubdeco_%s.ts" % language)
                self.assertEqual(problems(path), [])

    def test_access_keys_differ_within_each_menu_and_dialog(self):
        # The window's menus and each dialog: two captions of one context with the same key
        # would make Alt+key pick one of them at random. Contexts whose texts are not one
        # window's set (messages, help, the club window's two tables) are left out.
        for language in LANGUAGES:
            path = SOURCE / "translations" / ("clubdeco_%s.ts" % language)
            groups = collections.defaultdict(list)
            for context, source, translation, _ in messages(path):
                if context in ("clubdeco::ui::TCalibrationDialog",
                               "clubdeco::ui::TProfileDialog",
                               "clubdeco::ui::TTemplateOptionsDialog"):
                    groups[context] += [(key.upper(), translation)
                                        for key in access_keys(translation)]
            for context, keys in groups.items():
                with self.subTest(language=language, context=context):
                    seen = collections.Counter(key for key, _ in keys)
                    self.assertEqual([k for k, n in seen.items() if n > 1], [], keys)

    def test_the_sources_have_no_text_the_files_lack(self):
        # lupdate over the sources, into copies of the files, as tools/update-translations.sh
        # runs it: a new tr() text arrives unfinished, a text gone from the sources vanishes.
        with tempfile.TemporaryDirectory() as folder:
            copies = []
            for language in LANGUAGES:
                copy = Path(folder) / ("clubdeco_%s.ts" % language)
                shutil.copy(SOURCE / "translations" / copy.name, copy)
                copies.append(copy)
            subprocess.run([LUPDATE, "-silent", "-locations", "none", "-no-obsolete",
                            "-extensions", "cpp,h", "-I", str(SOURCE / "src"),
                            str(SOURCE / "src" / "ui"), str(SOURCE / "src" / "print_ui"),
                            "-ts"] + [str(c) for c in copies],
                           check=True, capture_output=True)
            for copy in copies:
                with self.subTest(file=copy.name):
                    committed = {(c, s) for c, s, _, _ in messages(SOURCE / "translations" /
                                                                    copy.name)}
                    current = {(c, s) for c, s, _, _ in messages(copy)}
                    hint = " (run tools/update-translations.sh and translate what it adds)"
                    self.assertEqual(sorted(current - committed), [], "not in the file" + hint)
                    self.assertEqual(sorted(committed - current), [],
                                     "no longer in the sources" + hint)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
