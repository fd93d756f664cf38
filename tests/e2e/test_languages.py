"""The first session in every language the game speaks, at 540x960 and 600x800 and at text sizes
of 100 % and 140 %, read through --dump-ui at the moments its screens are open: every text stays
inside its rectangle, no two texts nor two buttons of one screen overlap, and every text with
words in it is one of the language's messages (an English one in another language counts as a
missing translation, as does a text the catalogues do not hold at all)."""

import itertools
import json
import os
import re
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
import stratum_run  # noqa: E402

BINARY = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/stratum"
HERE = os.path.dirname(os.path.abspath(__file__))
LOCALE = os.path.join(HERE, "..", "..", "assets", "locale")
LANGUAGES = ["en", "de", "fr", "es", "pt_BR", "ru", "ja", "zh_CN"]
SIZES = ["540x960", "600x800"]
TEXT_SIZES = [100, 140]
# The tutorial's sweeps, the open worker panel, the crystals panel, the level panel, the end; and
# the panels the first session leaves shut, each opened at the start of a game of its own.
MOMENTS = [20, 37, 40.5, 44, 53]
PANELS = ["Top bar/Bar/Settings", "Bottom buttons/Buttons/Upgrades", "Bottom buttons/Buttons/Skills"]
# Line boxes hold some room above and below the letters: two may touch by this share of the
# screen without their letters meeting. A text may reach past its rectangle by as little.
SLACK = 0.005
# Words the game writes in every language: its own name, and each language's own name.
NAMES = {"STRATUM", "Stratum", "English", "Deutsch", "Français", "Español", "Português", "Brasil", "Русский",
         "日本語", "简体中文"}
PLACEHOLDER = r"\{[A-Za-z_]\w*\}|\{0\}|\\1\\"


def read_po(path):
    """The messages of a catalogue: {msgid: [translations]}."""
    messages, entry, field = {}, {}, None

    def close():
        if entry.get("msgid"):
            messages[entry["msgid"]] = [v for k, v in entry.items() if k.startswith("msgstr")]
            if "msgid_plural" in entry:
                messages[entry["msgid_plural"]] = messages[entry["msgid"]]

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            m = re.match(r'^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d\])?) "(.*)"$', line)
            if m:
                if m.group(1) in ("msgctxt", "msgid") and any(k.startswith("msgstr") for k in entry):
                    close()
                    entry = {}
                field = m.group(1)
                entry[field] = json.loads('"' + m.group(2) + '"')
            elif line.startswith('"') and field:
                entry[field] += json.loads(line)
    close()
    return messages


def pattern(message):
    """A message as a pattern its shown texts match: each placeholder stands for any text."""
    return re.compile("".join(".+?" if re.fullmatch(PLACEHOLDER, part) else re.escape(part)
                              for part in re.split("(" + PLACEHOLDER + ")", message)), re.S)


def words(text):
    """The words of a shown text: not the pictures' names, nor an amount's letters (1.2K, 7aa)."""
    text = re.sub(r"\[[A-Za-z ]+\]", " ", text)
    return [w for w in re.findall(r"(?<![\d.])[^\W\d_]{2,}", text) if w not in NAMES]


def without_leading_lines(text, rect):
    """A text that starts with line breaks (to sit on a lower line) takes no room above its first
    written line."""
    lines = text.count("\n") + 1
    empty = len(text) - len(text.lstrip("\n"))
    share = rect["height"] * empty / lines
    return dict(rect, y=rect["y"] + share, height=rect["height"] - share)


def overlap(a, b):
    width = min(a["x"] + a["width"], b["x"] + b["width"]) - max(a["x"], b["x"])
    height = min(a["y"] + a["height"], b["y"] + b["height"]) - max(a["y"], b["y"])
    return width > SLACK and height > SLACK


def related(a, b):
    return a == b or a.startswith(b + "/") or b.startswith(a + "/")


class LanguagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(HERE, "first_session.txt"), encoding="utf-8") as f:
            first_session = f.read()
        screens = [(first_session, moment) for moment in MOMENTS] + [(f"at 4 press {p}\n", 6) for p in PANELS]
        cases = list(itertools.product(LANGUAGES, SIZES, TEXT_SIZES, range(len(screens))))

        def play(case):
            language, size, text_size, screen = case
            script, moment = screens[screen]
            with stratum_run.temp_dir() as tmp:
                with open(os.path.join(tmp, "settings.json"), "w", encoding="utf-8") as f:
                    json.dump({"settings": json.dumps({"language": language, "textSize": text_size})}, f)
                result, ui, _ = stratum_run.play_in(BINARY, tmp, script, "--seed", "7", "--size", size,
                                                    "--run-for", str(moment))
                return case, result, ui

        with ThreadPoolExecutor(max(1, (os.cpu_count() or 2) // 2)) as pool:
            cls.runs = list(pool.map(play, cases))
        template = read_po(os.path.join(LOCALE, "stratum.pot"))
        cls.english = [pattern(m) for m in template]
        cls.messages = {"en": cls.english}
        for language in LANGUAGES[1:]:
            catalogue = read_po(os.path.join(LOCALE, language + ".po"))
            cls.messages[language] = [pattern(t) for forms in catalogue.values() for t in forms if t]

    def test_every_run_ends_well(self):
        for case, result, _ in self.runs:
            self.assertEqual(result.returncode, 0, (case, result.stderr))

    def test_every_text_stays_inside_its_rectangle(self):
        faults = []
        for case, _, ui in self.runs:
            for text in ui["texts"]:
                box, drawn = text["box"], without_leading_lines(text["text"], text["drawn"])
                if drawn["width"] > box["width"] + SLACK or drawn["height"] > box["height"] + SLACK:
                    faults.append((case, text["path"], text["text"], box, drawn))
        self.assertEqual(faults, [])

    def test_no_two_texts_nor_two_buttons_of_a_screen_overlap(self):
        faults = []
        for case, _, ui in self.runs:
            # A panel's backdrop takes the taps around it; it lies under the panel by design.
            buttons = [(b["path"], b["rect"]) for b in ui["buttons"] if not b["path"].endswith("Background behind panel")]
            texts = [(t["path"], without_leading_lines(t["text"], t["drawn"])) for t in ui["texts"]]
            for group in (buttons, texts):
                for (path_a, a), (path_b, b) in itertools.combinations(group, 2):
                    same_screen = path_a.split("/")[0] == path_b.split("/")[0]
                    if same_screen and not related(path_a, path_b) and overlap(a, b):
                        faults.append((case, path_a, path_b))
        self.assertEqual(faults, [])

    def test_every_text_with_words_is_one_of_the_languages_messages(self):
        faults = []
        for case, _, ui in self.runs:
            language = case[0]
            for text in ui["texts"]:
                shown = text["text"]
                if not words(shown) or any(p.fullmatch(shown) for p in self.messages[language]):
                    continue
                english = language != "en" and any(p.fullmatch(shown) for p in self.english)
                faults.append((case, text["path"], shown, "in English" if english else "in no catalogue"))
        self.assertEqual(faults, [])


if __name__ == "__main__":
    unittest.main()
