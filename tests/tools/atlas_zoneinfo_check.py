#!/usr/bin/env python3
"""Checks the shipped atlas against the tz database as Python's zoneinfo reads it: for places
drawn at random, at local moments from 1950 to 2037 away from transition days, minus the zone
offset plus the summer time (through the program's lookups) must equal the UT offset within
30 seconds, and no summer time may be negative."""

import argparse
import datetime
import random
import sqlite3
import subprocess
import sys
import zoneinfo


def connect(path):
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    # Only read here; any consistent order serves.
    db.create_collation("UNICODE_NOCASE", lambda a, b: (a.upper() > b.upper()) - (a.upper() < b.upper()))
    return db


def away_from_transitions(zone, moment):
    """True when the UT offset is the same from the day before to the day after."""
    start = datetime.datetime(moment.year, moment.month, moment.day) - datetime.timedelta(days=1)
    offsets = {(start + datetime.timedelta(hours=6 * k)).replace(tzinfo=zone).utcoffset() for k in range(13)}
    return len(offsets) == 1


def h_mm_minutes(value):
    """An H.MM value as signed minutes."""
    scaled = round(abs(value) * 100)
    return (-1 if value < 0 else 1) * (scaled // 100 * 60 + scaled % 100)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--helper", required=True)
    parser.add_argument("--places", type=int, default=1000)
    parser.add_argument("--moments", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    names = dict(connect(args.data + "/ZONEID.DAT").execute("SELECT ZoneID, ZoneName FROM ZONEID"))
    negative = connect(args.data + "/SUMMER.DAT").execute("SELECT count(*) FROM SUMMER WHERE TimeDiff < 0").fetchone()[0]
    places = connect(args.data + "/PLACESUK.DAT").execute(
        "SELECT StateID, PlaceName, ZoneRef, SummerRef FROM PLACES ORDER BY rowid").fetchall()

    rng = random.Random(args.seed)
    first = datetime.datetime(1950, 1, 1).timestamp()
    last = datetime.datetime(2037, 12, 31).timestamp()
    queries, expected = [], []
    for state, place, zone_ref, summer_ref in rng.sample(places, args.places):
        zone = zoneinfo.ZoneInfo(names[zone_ref])
        drawn = 0
        while drawn < args.moments:
            moment = datetime.datetime.fromtimestamp(rng.randint(int(first), int(last)), datetime.timezone.utc).replace(tzinfo=None)
            if not away_from_transitions(zone, moment):
                continue
            drawn += 1
            queries.append("%s\t%s\t%d\t%d" % (zone_ref, summer_ref, moment.year * 10000 + moment.month * 100 + moment.day,
                                               moment.hour * 10000 + moment.minute * 100 + moment.second))
            expected.append((state, place, names[zone_ref], moment,
                             moment.replace(tzinfo=zone).utcoffset().total_seconds()))

    out = subprocess.run([args.helper, args.data, "UK"], input="\n".join(queries) + "\n",
                         capture_output=True, text=True, check=True).stdout.split("\n")
    wrong = []
    for (state, place, zone, moment, offset), line in zip(expected, out):
        zone_time, summer_time = (float(v) for v in line.split("\t"))
        ours = (-h_mm_minutes(zone_time) + h_mm_minutes(summer_time)) * 60
        if abs(ours - offset) > 30:
            wrong.append("%s/%s (%s) %s: atlas %+d s, tz database %+d s" % (state, place, zone, moment, ours, offset))
    total = len(expected)
    print("atlas against zoneinfo: %d of %d moments agree (%.2f %%), %d negative summer times"
          % (total - len(wrong), total, 100.0 * (total - len(wrong)) / total, negative))
    for line in wrong[:20]:
        print("  " + line)
    return 1 if wrong or negative or len(out) < total else 0


if __name__ == "__main__":
    sys.exit(main())
