#!/usr/bin/env python3
"""Writes the atlas tables (STATES, PLACES per language; ZONEID, ZONE, SUMMERID, SUMMER) as
tab-separated sources for make_tables.

Places come from the geonames library's cities (dumped by geonames_dump in English and Danish)
and from the zone cities of the tz database's zone.tab, so that every country has a place. The
United Kingdom is split into its four nations, so that the state of London is "England".

Every tz zone that a place uses gets one zone definition and one summer-time definition with
the same id, covering 1900 to 2037 as the system tz database (read through zdump) gives them:
 - the zone offset changes only at the start of a local day; it is the lowest UT offset in use
   around that day (the larger of the minima over the 400 days before and the 400 days after),
   so yearly summer time, Dublin's negative winter time and Casablanca's Ramadan all leave the
   lower offset as the zone;
 - the summer time is the UT offset minus the zone offset, never negative, changing at the local
   wall-clock time (in the clock before the change) of each transition;
 - offsets with seconds are rounded to the minute.
"""

import argparse
import bisect
import datetime
import itertools
import os
import subprocess
import sys

FIRST_YEAR, LAST_YEAR = 1900, 2037
DAY0 = datetime.date(FIRST_YEAR, 1, 1).toordinal()
DAYS = datetime.date(LAST_YEAR, 12, 31).toordinal() - DAY0 + 1
WINDOW_DAYS = 400
# The histories are worked out beyond the last year, so that its zone still sees what follows.
COMPUTED_DAYS = DAYS + 2 * WINDOW_DAYS
MAX_DEFINITIONS = 1000
PLACE_NAME_SIZE = 64
GREGORIAN_START = 15821015


def fold(text):
    """The key under which the table layer's collation sees two texts as equal."""
    return "".join(c.upper() if len(c.upper()) == 1 else c for c in text)


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]


def write_tsv(path, header, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join(str(v) for v in row) + "\n")


def round_minutes(seconds):
    """Seconds to whole minutes, halves away from zero."""
    sign = -1 if seconds < 0 else 1
    return sign * ((abs(seconds) + 30) // 60)


def encode_hhmm(minutes):
    """Signed minutes as hours * 100 + minutes."""
    sign = -1 if minutes < 0 else 1
    return sign * (abs(minutes) // 60 * 100 + abs(minutes) % 60)


def encode_degrees(value):
    """Degrees as signed degrees * 100 + minutes, rounded to the minute."""
    minutes = round(abs(value) * 60)
    return (-1 if value < 0 else 1) * (minutes // 60 * 100 + minutes % 60)


def yyyymmdd(day):
    d = datetime.date.fromordinal(DAY0 + day)
    return d.year * 10000 + d.month * 100 + d.day


# ---- tz histories

def parse_offset(text):
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    return sign * (int(digits[0:2]) * 3600 + int(digits[2:4] or 0) * 60 + int(digits[4:6] or 0))


def parse_clock(text):
    parts = [int(p) for p in text.split(":")] + [0, 0]
    return parts[0] * 3600 + parts[1] * 60 + parts[2]


def read_intervals(zdump, zones):
    """Per zone: [(UT seconds since 1900-01-01 local epoch or None, UT offset seconds)], from zdump -i."""
    result = {}
    cut = "%d,%d" % (FIRST_YEAR, LAST_YEAR + 4)
    runs = [subprocess.Popen([zdump, "-i", "-c", cut] + zones[start:start + 50], stdout=subprocess.PIPE, text=True)
            for start in range(0, len(zones), 50)]
    for process in runs:
        out = process.communicate()[0]
        if process.returncode != 0:
            raise SystemExit("zdump failed")
        zone = None
        for line in out.splitlines():
            if line.startswith("TZ="):
                zone = line[4:-1]
                result[zone] = []
                continue
            fields = line.split("\t")
            if len(fields) < 3:
                continue
            offset = parse_offset(fields[2])
            if fields[0] == "-":
                result[zone].append((None, offset))
                continue
            day = datetime.date.fromisoformat(fields[0]).toordinal() - DAY0
            local_after = day * 86400 + parse_clock(fields[1])
            result[zone].append((local_after - offset, offset))
    return result


def offset_runs(intervals):
    """The UT offset in minutes as runs over local time (minutes since 1900-01-01 00:00), each
    starting at the wall-clock time of its transition in the clock before it."""
    runs = []
    previous = None
    for ut, offset in intervals:
        minutes = round_minutes(offset)
        if ut is None:
            runs.append((-10**9, minutes))
        else:
            start = round_minutes(ut + round_minutes(previous) * 60)
            if runs and start <= runs[-1][0]:
                start = runs[-1][0] + 1
            runs.append((start, minutes))
        previous = offset
    return runs


def day_minimum_runs(runs):
    """The lowest UT offset of each local day, as (first day, value) runs."""
    daily = [None] * COMPUTED_DAYS
    ends = [r[0] for r in runs[1:]] + [COMPUTED_DAYS * 1440]
    for (start, value), end in zip(runs, ends):
        start, end = max(start, 0), min(end, COMPUTED_DAYS * 1440)
        if end <= start:
            continue
        first, last = start // 1440, (end - 1) // 1440
        if last > first + 1:
            daily[first + 1:last] = [value] * (last - first - 1)
        for d in {first, last}:
            daily[d] = value if daily[d] is None else min(daily[d], value)
    out, day = [], 0
    for value, group in itertools.groupby(daily):
        out.append((day, value))
        day += len(list(group))
    return out


def zone_periods(runs):
    """(first day, zone offset east in minutes) runs of the day-granular zone offset."""
    dayruns = day_minimum_runs(runs)
    starts = [d for d, _ in dayruns]
    values = [v for _, v in dayruns]

    def lowest(first, last):
        first, last = max(first, 0), min(last, COMPUTED_DAYS - 1)
        return min(values[bisect.bisect_right(starts, first) - 1:bisect.bisect_right(starts, last)])

    def zone_at(day):
        return max(lowest(day - WINDOW_DAYS, day), lowest(day, day + WINDOW_DAYS))

    candidates = {0}
    for d in starts:
        candidates.update({d, d - WINDOW_DAYS, d + WINDOW_DAYS})
    ends = starts[1:] + [COMPUTED_DAYS]
    for e in ends:
        candidates.update({e, e + WINDOW_DAYS})
    periods = []
    for day in sorted(c for c in candidates if 0 <= c < DAYS):
        value = zone_at(day)
        if not periods or periods[-1][1] != value:
            periods.append((day, value))
    return periods


def summer_periods(runs, zones):
    """(local minute, summer time in minutes) runs: the UT offset minus the zone offset."""
    zone_days = [d for d, _ in zones]
    run_starts = [s for s, _ in runs]
    points = {0} | {s for s, _ in runs if 0 < s < DAYS * 1440} | {d * 1440 for d in zone_days}
    periods = []
    for t in sorted(points):
        offset = runs[bisect.bisect_right(run_starts, t) - 1][1]
        zone = zones[bisect.bisect_right(zone_days, t // 1440) - 1][1]
        value = offset - zone
        if value < 0:
            raise SystemExit("summer time below zero at minute %d" % t)
        if not periods or periods[-1][1] != value:
            periods.append((t, value))
    return periods


def definitions(zdump, zones):
    """Per zone name: (zone periods, summer periods)."""
    intervals = read_intervals(zdump, zones)
    missing = [z for z in zones if z not in intervals]
    if missing:
        raise SystemExit("zdump knows no zone " + ", ".join(missing))
    result = {}
    for zone in zones:
        runs = offset_runs(intervals[zone])
        zp = zone_periods(runs)
        result[zone] = (zp, summer_periods(runs, zp))
    return result


# ---- places and states

def load_countries(args):
    """Country code -> (English, Danish) from our list; the geonames names come on top."""
    return {row[0]: (row[1], row[2]) for row in read_tsv(args.countries)[1:]}


def load_places(args):
    """Places as dicts: code, names (en, da), states (en, da), zone, latitude, longitude, population."""
    english, danish = read_tsv(args.geonames_en), read_tsv(args.geonames_da)
    if len(english) != len(danish):
        raise SystemExit("the two geonames dumps differ in length")
    places, country_names = [], {}
    for en, da in zip(english, danish):
        name, state, country, code, zone, lat, lon, population = en
        if not zone or not code:
            continue
        country_names.setdefault(code, (country, da[2]))
        places.append({"code": code, "name": (name, da[0]), "state": (state, da[1]), "zone": zone,
                       "lat": float(lat), "lon": float(lon), "population": int(population)})
    for row in read_tsv(args.zone_tab):
        code, coordinates, zone = row[0], row[1], row[2]
        city = zone.rsplit("/", 1)[-1].replace("_", " ")
        split = max(coordinates.rfind("+"), coordinates.rfind("-"))
        lat, lon = coordinates[:split], coordinates[split:]

        def iso6709(text, degree_digits):
            sign = -1 if text[0] == "-" else 1
            digits = text[1:] + "00"
            return sign * (int(digits[:degree_digits]) + int(digits[degree_digits:degree_digits + 2]) / 60
                           + int(digits[degree_digits + 2:degree_digits + 4]) / 3600)

        places.append({"code": code, "name": (city, None), "state": ("England" if code == "GB" else "", ""),
                       "zone": zone, "lat": iso6709(lat, 2), "lon": iso6709(lon, 3), "population": -1})
    return places, country_names


def state_key(place):
    """The country a place belongs to; the United Kingdom's places go by their nation."""
    return "GB-" + place["state"][0] if place["code"] == "GB" else place["code"]


def build_states(places, country_names, ours):
    """State key -> (English name, Danish name)."""
    states = {}
    for place in places:
        key = state_key(place)
        if key in states:
            continue
        if key in ours:
            states[key] = ours[key]
        elif key in country_names:
            states[key] = country_names[key]
        else:
            raise SystemExit("no name for the country " + key)
    for language in (0, 1):
        seen = {}
        for key, names in states.items():
            other = seen.setdefault(fold(names[language]), key)
            if other != key:
                raise SystemExit("two countries are called %s" % names[language])
    return states


def place_rows(places, state_ids, refs, language):
    """PLACES rows of one language: the most populous place keeps a shared name, the others get
    their region added; whatever still collides is left out."""
    rows, taken = [], set()
    english_of = {}
    for place in places:
        if place["name"][1] is None:
            continue
        english_of[(state_key(place), fold(place["name"][0]))] = place["name"][1]
    for place in sorted(places, key=lambda p: -p["population"]):
        key = state_key(place)
        name = place["name"][language]
        if name is None:
            name = english_of.get((key, fold(place["name"][0])), place["name"][0])
        region = place["state"][language]
        options = [name]
        if region and key[:3] != "GB-" and fold(region) != fold(name):
            options.append("%s (%s)" % (name, region))
        for option in options:
            option = option[:PLACE_NAME_SIZE]
            if (key, fold(option)) not in taken:
                taken.add((key, fold(option)))
                ref = refs[place["zone"]]
                rows.append((state_ids[key], option, encode_degrees(place["lat"]), encode_degrees(-place["lon"]),
                             ref, ref))
                break
    return sorted(rows, key=lambda r: (r[0], fold(r[1])))


def state_rows(states, state_ids, places_rows, language):
    bounds = {}
    for row in places_rows:
        lat, lon = row[2], row[3]
        b = bounds.setdefault(row[0], [lat, lat, lon, lon])
        # Longitudes count west: the easternmost is the smallest number.
        b[0], b[1], b[2], b[3] = max(b[0], lat), min(b[1], lat), min(b[2], lon), max(b[3], lon)
    return sorted(((names[language], state_ids[key]) + tuple(bounds[state_ids[key]])
                   for key, names in states.items()), key=lambda r: fold(r[0]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("geonames-en", "geonames-da", "zone-tab", "countries", "zdump", "out"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()

    places, country_names = load_places(args)
    states = build_states(places, country_names, load_countries(args))
    state_ids = {key: "%04d" % (i + 1) for i, key in enumerate(sorted(states, key=lambda k: fold(states[k][0])))}

    zones = sorted({p["zone"] for p in places})
    histories = definitions(args.zdump, zones)
    # One definition per zone; identical histories share one when the ids would run out.
    definition_of = {z: z for z in zones}
    if len(zones) > MAX_DEFINITIONS:
        first_with = {}
        for z in zones:
            first_with.setdefault(repr(histories[z]), z)
        definition_of = {z: first_with[repr(histories[z])] for z in zones}
    chosen = sorted(set(definition_of.values()))
    if len(chosen) > MAX_DEFINITIONS:
        raise SystemExit("more than %d distinct zone histories" % MAX_DEFINITIONS)
    ids = {zone: "%04d" % (i + 1) for i, zone in enumerate(chosen)}
    refs = {zone: ids[definition_of[zone]] for zone in zones}

    os.makedirs(args.out, exist_ok=True)
    write_tsv(os.path.join(args.out, "ZONEID.tsv"), ["ZoneID", "ZoneName", "GregDate"],
              [(ids[z], z, GREGORIAN_START) for z in chosen])
    write_tsv(os.path.join(args.out, "SUMMERID.tsv"), ["SummerID", "SummerName"], [(ids[z], z) for z in chosen])
    write_tsv(os.path.join(args.out, "ZONE.tsv"), ["ZoneID", "StartDate", "TimeDelta"],
              [(ids[z], yyyymmdd(day), encode_hhmm(-east)) for z in chosen for day, east in histories[z][0]])
    write_tsv(os.path.join(args.out, "SUMMER.tsv"), ["SummerID", "FromDate", "FromTime", "TimeDiff"],
              [(ids[z], yyyymmdd(t // 1440), encode_hhmm(t % 1440), encode_hhmm(value))
               for z in chosen for t, value in histories[z][1]])
    counts = []
    for language, code in ((0, "UK"), (1, "DK")):
        rows = place_rows(places, state_ids, refs, language)
        counts.append(len(rows))
        write_tsv(os.path.join(args.out, "PLACES%s.tsv" % code),
                  ["StateID", "PlaceName", "Latitude", "Longitude", "ZoneRef", "SummerRef"], rows)
        write_tsv(os.path.join(args.out, "STATES%s.tsv" % code),
                  ["StateName", "StateID", "MaxLatitude", "MinLatitude", "MaxLongitude", "MinLongitude"],
                  state_rows(states, state_ids, rows, language))
    print("atlas: %d states, %d places, %d zone definitions (at most %d zone and %d summer periods)" % (
        len(states), counts[0], len(chosen),
        max(len(histories[z][0]) for z in chosen), max(len(histories[z][1]) for z in chosen)))


if __name__ == "__main__":
    sys.exit(main())
