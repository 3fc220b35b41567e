#!/usr/bin/env python3
"""Writes the shipped orb sets (ORBIS, ORBISDEF) as tab-separated sources for make_tables.

"Medium" holds the orbs most practitioners use, in whole degrees, widest for the lights and for
the conjunction and opposition, narrow for the minor aspects:

  points                       0/180  90/120  60  30/150  45/135
  Sun, Moon                      10      8     6     3       3
  Mercury, Venus, Mars            8      7     5     2       2
  Jupiter, Saturn                 7      6     4     2       2
  Uranus, Neptune, Pluto          6      5     4     1       1
  North and South Node            4      3     2     1       1
  Ascendant, Midheaven            6      5     4     1       1

"Strong" keeps 60 % of these (only close, strong aspects count) and "Weak" 130 % (weak aspects
count too), each rounded to whole degrees and at least 1.
"""

import os
import sys

MEDIUM = {  # chart points -> orbs for 0/180, 90/120, 60, 30/150, 45/135 degrees
    (1, 2): (10, 8, 6, 3, 3),
    (3, 4, 5): (8, 7, 5, 2, 2),
    (6, 7): (7, 6, 4, 2, 2),
    (8, 9, 10): (6, 5, 4, 1, 1),
    (11, 12): (4, 3, 2, 1, 1),
    (13, 14): (6, 5, 4, 1, 1),
}
SETS = (("Medium", 1.0), ("Strong", 0.6), ("Weak", 1.3))


def row(point, factor):
    for points, (major, square_trine, sextile, semi, octile) in MEDIUM.items():
        if point in points:
            return [max(1, int(orb * factor + 0.5)) for orb in (major, semi, octile, sextile, square_trine,
                                                                   square_trine, octile, semi, major)]
    raise ValueError(point)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "ORBIS.tsv"), "w", encoding="utf-8") as f:
        f.write("OrbisName\tSystemOrbis\n")
        for name, _ in SETS:
            f.write("%s\t1\n" % name)
    with open(os.path.join(out, "ORBISDEF.tsv"), "w", encoding="utf-8") as f:
        f.write("OrbisName\tOrbisPlanetOrCusp\tD_0\tD_30\tD_45\tD_60\tD_90\tD_120\tD_135\tD_150\tD_180\n")
        for name, factor in SETS:
            for point in range(1, 15):
                f.write("\t".join([name, str(point)] + [str(v) for v in row(point, factor)]) + "\n")


if __name__ == "__main__":
    main()
