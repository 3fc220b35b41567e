#!/usr/bin/env python3
"""Writes the book texts of one language (BOOK) as a tab-separated source for make_tables.

Usage: make_books.py TOKENS.TXT TREND_KEYWORDS.tsv BOOK_KEYWORDS.tsv OUTPUT.tsv

The names of planets, signs, houses, cusps and aspects are those of the token file, so that a
text names its subject as the program's titles do. The themes of the points, the styles of the
signs and the areas of the houses are shared with the trend texts; the book keyword table adds
key words, aspect qualities and the patterns of each book and chapter. A book gets a text for
every key of each chapter it has a pattern for.
"""

import re
import sys

ASPECT_STEPS = (0, 2, 3, 4, 6, 8, 9, 10, 12)  # the aspects that natal aspects and transits use
ANGLES = (1, 4, 7, 10)
FIELD = re.compile(r"\{(\^?)([a-z])\.([a-z]+)\}")


def read_tokens(path):
    tokens = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'(\d+)="(.*)"\s*$', line.rstrip("\r\n"))
            if m:
                tokens[int(m.group(1))] = m.group(2)
    return tokens


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


class Language:
    def __init__(self, tokens, trend_keywords, book_keywords):
        t = read_tokens(tokens)
        self.points, self.signs, self.houses, self.angles, self.aspects, self.closeness = {}, {}, {}, {}, {}, {}
        self.patterns, self.inserts = {}, {}
        for row in read_rows(trend_keywords):
            if row[0] == "point":
                point = int(row[1]) - 999
                self.points[point] = {"key": row[3], "theme": row[4]}
            elif row[0] == "sign":
                self.signs[int(row[1]) - 99] = {"style": row[3]}
            elif row[0] == "house":
                self.houses[int(row[1])] = {"area": row[3]}
        for row in read_rows(book_keywords):
            kind = row[0]
            if kind == "sign":
                self.signs[int(row[1])]["key"] = row[2]
            elif kind == "house":
                self.houses[int(row[1])]["key"] = row[2]
            elif kind == "angle":
                self.angles[int(row[1])] = row[2]
            elif kind == "aspect":
                self.aspects[int(row[1])] = {"key": row[2], "quality": row[3]}
            elif kind == "closeness":
                self.closeness[int(row[1])] = {"key": row[2], "text": row[3]}
            elif kind == "pattern":
                self.patterns[(int(row[1]), int(row[2]))] = (row[3], row[4])
            elif kind == "insert":
                self.inserts[(int(row[1]), int(row[2]), int(row[3]))] = (row[4], row[5])
            else:
                raise ValueError("%s: unknown row %s" % (book_keywords, kind))
        for p in range(1, 13):
            self.points[p]["name"] = t[126 + p - 1]
        self.points[13]["name"] = t[71]
        self.points[14]["name"] = t[72]
        for s in range(1, 13):
            self.signs[s]["name"] = t[46 + s - 1]
        for h in range(1, 13):
            self.houses[h]["name"] = t[1040 + h] + t[17]
        self.cusps = {c: {"name": t[1040 + c] + t[73]} for c in range(1, 13)}
        for c, token in zip(ANGLES, (71, 74, 75, 72)):
            self.cusps[c]["name"] = t[token]
        for step in ASPECT_STEPS:
            self.aspects[step]["name"] = t[76 + step]

    def point(self, p):
        return self.points[p]

    def angle(self, c):
        return {"name": self.cusps[c]["name"], "key": self.cusps[c]["name"], "theme": self.angles[c]}


def fill(pattern, subjects):
    def field(m):
        value = subjects[m.group(2)][m.group(3)]
        return value[:1].upper() + value[1:] if m.group(1) else value

    return FIELD.sub(field, pattern)


def main_keys(lang, chapter):
    """(Code3, Code4, subjects) of every key of a main chapter; the text names each subject."""
    points = range(1, 13)
    if chapter == 1:
        for p in points:
            for s in range(1, 13):
                yield p, s, {"p": lang.point(p), "s": lang.signs[s]}
    elif chapter == 2:
        for c in range(1, 13):
            for s in range(1, 13):
                # The cusp's house lends its area; the text names the cusp.
                yield c, s, {"c": lang.cusps[c], "s": lang.signs[s], "h": dict(lang.houses[c], name="")}
    elif chapter == 3:
        for p in points:
            for h in range(1, 13):
                yield p, h, {"p": lang.point(p), "h": lang.houses[h]}
    elif chapter == 4:
        for code3, planet in ((1, 6), (2, 7)):
            for h in range(1, 13):
                yield code3, h, {"p": lang.point(planet), "h": lang.houses[h]}
    elif chapter == 5:
        for p in points:
            for q in range(p + 1, 13):
                yield p, q, {"p": lang.point(p), "q": lang.point(q)}
    elif chapter == 6:
        for p in points:
            for angle, point in ((1, 13), (10, 14)):
                yield p, angle, {"p": lang.point(p), "q": lang.point(point)}
        yield 14, 1, {"p": lang.point(14), "q": lang.point(13)}
    elif chapter == 8:
        for t in range(1, 6):
            for p in points:
                yield t, p, {"t": lang.point(5 + t), "p": lang.point(p)}
    elif chapter == 9:
        for t in range(1, 6):
            for c in ANGLES:
                yield t, c, {"t": lang.point(5 + t), "p": lang.angle(c), "c": lang.cusps[c]}
    elif chapter == 12:
        for p in points:
            yield 1, p, {"p": lang.point(p)}
    elif chapter == 13:
        for s in range(1, 13):
            yield 1, s, {"s": lang.signs[s]}
    elif chapter == 14:
        for h in range(1, 13):
            yield 1, h, {"h": lang.houses[h]}
    else:
        raise ValueError("no main chapter %d" % chapter)


def insert_keys(lang, chapter, code4):
    if chapter == 16:
        for code3 in (1, 2, 3):
            yield code3, {"k": lang.closeness[code3]}
    elif chapter in (17, 19):
        for step in ASPECT_STEPS:
            yield step + 1, {"a": lang.aspects[step]}
    elif chapter == 18:
        yield 1, {}
    else:
        raise ValueError("no inserted chapter %d" % chapter)


def rows(lang):
    out = []
    for (book, chapter), (attitude, text) in lang.patterns.items():
        for code3, code4, subjects in main_keys(lang, chapter):
            out.append((book, chapter, code3, code4, fill(attitude, subjects), fill(text, subjects), subjects))
    for (book, chapter, code4), (attitude, text) in lang.inserts.items():
        for code3, subjects in insert_keys(lang, chapter, code4):
            # An inserted text runs on into the text after it.
            out.append((book, chapter, code3, code4, fill(attitude, subjects), fill(text, subjects) + " ", {}))
    for book, chapter, code3, code4, attitude, text, subjects in out:
        key = "%02d %02d %02d %02d" % (book, chapter, code3, code4)
        # The program shows these texts in captions, where "&" would mark an accelerator.
        if "&" in text or "&" in attitude or not attitude or len(attitude) > 80:
            raise ValueError("%s: unusable text or key-word line" % key)
        for subject in subjects.values():
            if subject.get("name", "").lower() not in text.lower():
                raise ValueError("%s: the text does not name %s" % (key, subject["name"]))
    return sorted(out, key=lambda r: r[:4])


def main():
    tokens, trend_keywords, book_keywords, output = sys.argv[1:5]
    lang = Language(tokens, trend_keywords, book_keywords)
    with open(output, "w", encoding="utf-8") as f:
        f.write("Book\tChapter\tCode3\tCode4\tAttitude\tText\n")
        for book, chapter, code3, code4, attitude, text, _ in rows(lang):
            f.write("%02d\t%02d\t%02d\t%02d\t%s\t%s\n" % (book, chapter, code3, code4, attitude, text))


if __name__ == "__main__":
    main()
