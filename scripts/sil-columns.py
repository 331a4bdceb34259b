#!/usr/bin/env python3
"""Split the language file into one file per language, or join such files back into it.

    sil-columns.py split relubra.sil FOLDER   writes FOLDER/<Language>.txt, one KEY=text line per entry
    sil-columns.py join  relubra.sil FOLDER   rebuilds relubra.sil from FOLDER/<Language>.txt

Translators work on one language file at a time. Column lines (KEY=English~German~...) become
KEY=text in every language's file; the lines kept one per language (KEY_01 ... KEY_11) appear in a
language's file only with that language's number. The English column decides the order and the set of
keys when joining; a language file that lacks a key leaves that column empty (English is shown then).
"""
import re
import sys
from pathlib import Path

# The languages in the order of their columns, as the program's language table lists them.
LANGUAGE_TABLE = Path(__file__).resolve().parent.parent / "text" / "languages.h"
LANGUAGES = re.findall(r'\{u"([^"]+)",\s*QLocale::', LANGUAGE_TABLE.read_text(encoding="utf-8"))
PER_LANGUAGE = re.compile(
    r"^(strSpeedNote|strPleaseContact|strBrgSpeedLow1|strElectricAndGas|strGrease_[A-Za-z0-9]+)_(\d\d)$")
BOM = "\ufeff"


def read_lines(path):
    text = Path(path).read_text(encoding="utf-8").removeprefix(BOM)
    text = text.replace("\r\n", "\n").replace("\r", "\n")
    return text.removesuffix("\n").split("\n")


def split_entry(line):
    key, sep, value = line.partition("=")
    return key, value, bool(sep)


def split(sil, folder):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    out = {name: [] for name in LANGUAGES}
    for line in read_lines(sil):
        key, value, has_value = split_entry(line)
        per = PER_LANGUAGE.match(key)
        if per:
            number = int(per.group(2))
            if 1 <= number <= len(LANGUAGES):
                out[LANGUAGES[number - 1]].append(line)
            continue
        columns = value.split("~") if has_value else [""]
        for i, name in enumerate(LANGUAGES):
            text = columns[i] if i < len(columns) else ""
            out[name].append(f"{key}={text}" if has_value else key)
    for name, lines in out.items():
        (folder / f"{name}.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")


def read_language(folder, name):
    path = Path(folder) / f"{name}.txt"
    entries = {}
    if not path.exists():
        return entries
    for line in read_lines(path):
        key, value, _ = split_entry(line)
        entries.setdefault(key.upper(), value)
    return entries


def join(sil, folder):
    english = read_lines(Path(folder) / "English.txt")
    languages = [read_language(folder, name) for name in LANGUAGES]
    lines = []
    for line in english:
        key, value, has_value = split_entry(line)
        per = PER_LANGUAGE.match(key)
        if per:
            base = per.group(1)
            for number, entries in enumerate(languages, start=1):
                numbered = f"{base}_{number:02d}"
                lines.append(f"{numbered}={entries.get(numbered.upper(), '')}")
            continue
        if not has_value:
            lines.append(key)
            continue
        columns = [entries.get(key.upper(), "") for entries in languages]
        columns[0] = value
        for i, text in enumerate(columns):
            if "~" in text:
                sys.exit(f"{LANGUAGES[i]}: '~' in the text of {key}")
        while len(columns) > 1 and columns[-1] == "":
            columns.pop()
        lines.append(f"{key}=" + "~".join(columns))
    Path(sil).write_bytes((BOM + "\r\n".join(lines) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("split", "join"):
        sys.exit(__doc__)
    {"split": split, "join": join}[sys.argv[1]](sys.argv[2], sys.argv[3])
