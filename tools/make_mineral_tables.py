#!/usr/bin/env python3
"""Builds the mineral reference tables that tools/build_mineral_db turns into x-ray.db.

Reads the computed line lists, the source's per-mineral properties and the
structure list in data/minerals/source/, and the decisions table of
data/minerals/README.md; writes data/minerals/top3.csv, top3_b.csv and
structures.csv and the table sizes in the README.  See that README for the
rules.

    python3 tools/make_mineral_tables.py [--check]

With --check nothing is written: the script exits with status 1 when the
files it would write differ from the ones in the folder.  Python 3 standard
library only.
"""

import argparse
import bisect
import csv
import io
import math
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import mineral_species  # noqa: E402

WAVELENGTH = 1.540562        # Cu K-alpha1, Angstroms
MERGE_DEGREES = 0.1          # lines closer than this in 2-theta are one line

HERE = pathlib.Path(__file__).resolve().parent
FOLDER = HERE.parent / "data" / "minerals"
SOURCE = FOLDER / "source"
README = FOLDER / "README.md"
# Structures of the first set that records take by a 'first-set structure'
# decision, copied from the shared data's first set.
FIRST_SET_STRUCTURES = SOURCE / "first_set_structures.csv"
FIRST_SET_LINES = SOURCE / "first_set_lines.csv"
# The IMA list of mineral species (early 2016), which every record's name and
# formula are checked against (rules 7 and 8).
IMA_SPECIES = SOURCE / "ima_species.csv"

TOP3_COLUMNS = ["mineral", "d1", "I1", "d2", "I2", "d3", "I3",
                "formula", "crystal_system", "groups", "source_id"]
GROUPS = [("[Rock Forming]", "rock_forming"), ("[Economic]", "economic"), ("[Clay]", "clay")]

DECISIONS_BEGIN = "<!-- decisions -->"
DECISIONS_END = "<!-- end of decisions -->"
SIZES_BEGIN = "<!-- table sizes -->"
SIZES_END = "<!-- end of table sizes -->"
SET_A_KINDS = {"drop", "merge", "spelling", "keep", "set B structure", "measured", "first-set structure", "checked",
               "elements checked"}
SET_B_KINDS = {"no set B", "set B kept", "set B from", "set B checked", "set B elements checked"}
# Decisions on a record's name, which is no species of the IMA list (rule 7):
# a group or series name kept (the third column names the species the sample
# is), or a species that the list lacks, approved or published after it.
NAME_KINDS = {"group name", "after the list"}
KINDS = SET_A_KINDS | SET_B_KINDS | NAME_KINDS
# Decisions that a record's formula, which lacks an element the species
# requires, is the species all the same (rule 8).
ELEMENT_KINDS = {"elements checked", "set B elements checked"}
# The kinds whose third column names the record itself.
OWN_NAME_KINDS = KINDS - {"drop", "merge", "spelling", "set B from", "group name"}

# Room conditions as the source sorts its structures: 248-348 K and at most
# 0.1 GPa.  A structure whose record states a temperature or pressure outside
# these is non-ambient.
ROOM_KELVIN = (248.0, 348.0)
ROOM_GPA = 0.1
# A temperature or pressure as the source's titles and notes write it: a value
# and its unit ("185 degree C", "25 deg C", "18C", "20 degrees C", "1.5 K",
# "300 kelvin", "23 kbar", "50 kbars", "4-5.5 kb"), alone or after "T =" or
# "P =".  Values joined by commas, "and", "or", "&", "to" or a dash share the unit
# of the last one ("at 4.2, 78 and 299 K", "between 4 and 600 K").
CONDITION_VALUE = re.compile(
    r"(?<![\w.])(?P<value>-?(?:\d+(?:\.\d+)?|\.\d+))\s*"
    r"(?:(?:(?:\u00b0|\u00ba|(?i:deg(?:ree)?s?)\.?)\s*)?(?P<scale>C|K)(?![\w\u00b0])"
    r"|(?P<scale_word>(?i:celsius|kelvins?))\b"
    r"|(?P<pressure>GPa|MPa|kPa|[kK]bars?|kb|Mbar|bars?|atm)\b)?")
CONDITION_JOIN = re.compile(r"\s*(?:,|&|and|or|to|-|\u2013)\s*")
# Words before a value that make it the sample's ("T = ", "P = ") or the span
# a study covered ("between", "up to", "to 56 GPa", "<= T <="), not a sample's.
CONDITION_STATED = re.compile(r"\b(?P<quantity>[TP])\s*=\s*$")
CONDITION_SPAN = re.compile(r"(?:\b(?i:between|from|up to|to|below|above|within|range|gamme)|<=?|~)\s*$")
# A sample labelled by the temperature it was annealed or quenched from, the
# unit not written ("Sample: 900", "Sample: MgCr2O4/900"), in the title of a
# study of temperatures.
SAMPLE_TEMPERATURE = re.compile(r"\bSample:? (?:[\w.]+/)?$")
TEMPERATURE_STUDY = re.compile(r"temperature|anneal|quench|heat", re.I)
CONDITION_ROOM = re.compile(r"\b(?P<quantity>[TP])\s*=\s*(?i:room|ambient)")
GPA_PER = {"GPa": 1.0, "MPa": 1e-3, "kPa": 1e-6, "kbar": 0.1, "kb": 0.1, "Mbar": 100.0, "bar": 1e-4,
           "atm": 1.01325e-4}

# A structure computed by theory, or one its own record calls not the correct
# model, is no measurement of the mineral.  The source marks a structure
# "theoretical/hypothetical" where its title names ab initio, DFT or simulation
# work; the words below find those and the rest in the titles: quantum
# calculations, mathematical and hypothetical models, trial computations,
# idealised structures, models that their study rejects, positions fitted to
# assumed interatomic distances (distance least squares, DLS, distance-valence
# least squares, DVLS), modelling of any kind, and structures of a
# dehydroxylate, a heated laboratory form.  Words that only describe a
# refinement ("disordered model", "multipole model", "calculated bond
# lengths") are not among them; a measured structure whose title names
# modelling of some of its atoms ("H positions determined by energy
# modelling") is kept by a `measured` decision.
SOURCE_THEORETICAL = "theoretical/hypothetical structure"
NO_MEASUREMENT = re.compile(
    r"hypothetical|theor(?:y|etical(?:ly)?)\b|ab[- ]initio|first[- ]principles|density[- ]functional|\bDFT\b"
    r"|quantum[- ](?:mechanical|chemical|calculations?)|molecular[- ]dynamics|simulat(?:ed|ions?)\b|atomistic"
    r"|mathematical model|model structures?\b|^model\b|calculated structure|predicted|\bcomputations?\b"
    r"|\bcomputed\b|\bideali[sz]ed\b|not (?:the )?correct model|not acceptable (?:structure )?model"
    r"|model,? not preferred|incorrectly guessed"
    r"|distance[- ](?:valence[- ])?least[- ]squares|\bD(?:V)?LS\b|\bmodell?ing\b|dehydroxylate", re.I)

# A structure on a measured cell whose atoms were placed by assumption, not
# refined from measured intensities: its d-spacings are right, its
# intensities approximate.  The words of a title that say so, and the studies
# all of whose structures are of that kind: Graf's (1961) tables of the
# rhombohedral carbonates, computed from measured cells with the oxygen
# position assumed.
ASSUMED_POSITIONS = re.compile(
    r"arbitrarily placed|assumed (?:atom(?:ic)? )?positions?|positions? (?:were |was )?assumed", re.I)
ASSUMED_POSITION_STUDIES = ("Graf D L; American Mineralogist; 46; 1961; 1283",)


# A structure from a study of a solid-solution series or join, whose title
# gives the sample's composition, is the named mineral only when the sample is
# that species; each needs a decision.  The composition is written as
# end-member proportions that add up to 100 ("Hd50Fs50", "Py0-Alm100"), as a
# composition variable ("x = 0.5", "XMg = 1.0", "s = 0.10"), or, in a title
# that names a solid solution, series, join, substitution or system, as a
# sample label of an end member and its percentage ("Sample: Trip79",
# "Sample: Fe-100") or a sample formula with fractional amounts
# ("Sample: Cu.7Zn.3WO4").  A sample name ("Sample: RM30", "Sample #1") or an
# alloy's composition with decimals ("Ni50.7Ti49.30") is none.
SERIES_WORDS = re.compile(r"solid[- ]solutions?|series|\bjoins?\b|substitution|\bsystem\b", re.I)
END_MEMBERS = re.compile(r"(?<![\w.])(?:[A-Z][a-z]{1,3}\d{1,3}-?){2,}(?![\w.])")
COMPOSITION_VARIABLE = re.compile(r"(?<![\w-])(?:x|X ?[A-Z][a-z]?\d?\+?|s) ?= ?-?\d*\.?\d+")
SAMPLE_LABEL = re.compile(r"\bSample:? ((?:[A-Z][a-z]{1,3}|[a-z]{2}){1,2}-?\d{1,3}(?:/\d+)?"
                          r"|(?=[A-Za-z\d.]*[A-Z][a-z]?\d*\.\d)(?:[A-Z][a-z]?\d*(?:\.\d+)?)+)(?=[\s,]|$)")
# A laboratory form made by exchanging or substituting a mineral's cations
# ("Sr-exchanged becquerelite", "H3O+ - exchanged pharmacosiderite",
# "substituted edingtonites") is another compound unless the exchange gave the
# composition of the named species; it needs a decision as a series sample
# does.
EXCHANGED = re.compile(r"\b(?:exchanged|substituted)\b", re.I)


class Failure(Exception):
    pass


def two_theta(d):
    """2-theta in degrees of a line of spacing d at Cu K-alpha1."""
    return 2.0 * math.degrees(math.asin(WAVELENGTH / (2.0 * d)))


def strongest_three(lines):
    """d1..I3 of a line list [(d, I), ...] after merging unresolved lines.

    Working from the strongest line down (the larger d first between equal
    intensities), each line absorbs every weaker line closer than
    MERGE_DEGREES in 2-theta; the merged line keeps the stronger line's d and
    the summed intensity.  Returns [(d, I), (d, I), (d, I)] scaled to 100 for
    the strongest, or None when fewer than three lines remain.
    """
    n = len(lines)
    angle = [two_theta(d) for d, _ in lines]
    by_angle = sorted(range(n), key=lambda i: angle[i])
    sorted_angles = [angle[i] for i in by_angle]
    by_strength = sorted(range(n), key=lambda i: (-lines[i][1], -lines[i][0]))
    rank = {i: r for r, i in enumerate(by_strength)}
    absorbed = [False] * n
    merged = []
    for i in by_strength:
        if absorbed[i]:
            continue
        total = lines[i][1]
        lo = bisect.bisect_left(sorted_angles, angle[i] - MERGE_DEGREES)
        hi = bisect.bisect_right(sorted_angles, angle[i] + MERGE_DEGREES)
        for j in by_angle[lo:hi]:
            if j != i and not absorbed[j] and rank[j] > rank[i] and abs(angle[j] - angle[i]) < MERGE_DEGREES:
                absorbed[j] = True
                total += lines[j][1]
        merged.append((lines[i][0], total))
    if len(merged) < 3:
        return None
    merged.sort(key=lambda line: (-line[1], -line[0]))
    top = merged[0][1]
    return [(d, 100.0 * i / top) for d, i in merged[:3]]


def stated_conditions(text):
    """The temperatures and pressures a record's text states, in the order it
    states them: [(position, quantity, how, [(value, unit)], words)], where
    quantity is "T" or "P", unit "C", "K" or a pressure unit (None for a bare
    "T = 1773"), and how is "stated" (after "T =" or "P ="), "span" (the range
    a study covered: "between 4 and 600 K", "20 to 500 C", "to 56 GPa"),
    "list" ("at 4.2, 78 and 299 K") or "single" ("at 1073 K", "1405 C").
    "T = room temp" and "P = room pressure" are stated without a value.
    """
    found = []
    values = [(v.start(), v.end(), v.group("value"), unit_of(v)) for v in CONDITION_VALUE.finditer(text)]
    i = 0
    while i < len(values):
        # A group: values joined to the next until one with a unit, and on
        # through the following values of the same quantity.
        j, joins = i, []
        while j + 1 < len(values) and CONDITION_JOIN.fullmatch(text[values[j][1]:values[j + 1][0]]) \
                and (values[j][3] is None or quantity_of(values[j][3]) == quantity_of(values[j + 1][3])):
            joins.append(text[values[j][1]:values[j + 1][0]].strip())
            j += 1
        group, i = values[i:j + 1], j + 1
        unit = group[-1][3]
        before = text[max(0, group[0][0] - 24):group[0][0]]
        lead = CONDITION_STATED.search(before)
        if unit is None:
            # A value without a unit counts only as "T = value" alone, or as
            # a sample's label in a study of temperatures.
            if lead and lead.group("quantity") == "T" and len(group) == 1:
                found.append((group[0][0], "T", "stated", [(float(group[0][2]), None)], "T=%s" % group[0][2]))
            elif len(group) == 1 and SAMPLE_TEMPERATURE.search(before) and TEMPERATURE_STUDY.search(text):
                found.append((group[0][0], "T", "single", [(float(group[0][2]), None)],
                              "sample %s of a study of temperatures" % group[0][2]))
            continue
        quantity = quantity_of(unit)
        if lead and lead.group("quantity") == quantity:
            how = "stated"
        elif CONDITION_SPAN.search(before) or any(w in ("to", "-", "\u2013") for w in joins):
            how = "span"
        else:
            how = "list" if joins else "single"
        read = [(float(value), own or unit) for _, _, value, own in group]
        said = " ".join(text[group[0][0]:group[-1][1]].split())
        if how == "stated":
            said = "%s=%s %s" % (quantity, ", ".join(value for _, _, value, _ in group), unit)
        found.append((group[0][0], quantity, how, read, said))
    for room in CONDITION_ROOM.finditer(text):
        found.append((room.start(), room.group("quantity"), "stated", [], room.group(0)))
    return sorted(found)


def unit_of(value):
    """The unit of a CONDITION_VALUE match as outside_room takes it, or None."""
    unit = value.group("scale") or value.group("pressure") or (value.group("scale_word") or "")[:1].upper()
    if unit[:1] in ("k", "K") and unit[1:].startswith("bar"):
        return "kbar"
    return "bar" if unit == "bars" else unit or None


def quantity_of(unit):
    return None if unit is None else "T" if unit in ("C", "K") else "P"


def outside_room(quantity, value, unit):
    if quantity == "P":
        return value * GPA_PER[unit] > ROOM_GPA
    if unit is None:     # a bare "T = 1773": outside whether kelvin or Celsius
        return outside_room("T", value, "K") and outside_room("T", value, "C")
    kelvin = value + 273.15 if unit == "C" else value
    return not ROOM_KELVIN[0] <= kelvin <= ROOM_KELVIN[1]


def non_ambient(structure):
    """Why a structure row of the source counts as non-ambient, or None.

    As the source's own record states it: a temperature or pressure in its
    conditions note or its title outside room conditions ("T=150 C",
    "T = 185 degree C", "at 1073 K", "synthesized at 5 kbar"), or a note that
    its title names a non-ambient study without a value.  Where the record
    states its sample's temperature ("T = 299 K") or pressure, that statement
    is read and not the other values of that quantity in the title ("at 4.2, 78
    and 299 K"); a span that a study covered ("between 4 and 600 K") is never
    a sample's condition.
    """
    conditions = stated_conditions(" ".join((structure["why_chosen"] + " " + structure["title"]).split()))
    stated = {quantity for _, quantity, how, _, _ in conditions if how == "stated"}
    far = []
    for _, quantity, how, values, said in conditions:
        counts = how == "stated" if quantity in stated else how in ("single", "list")
        if counts and any(outside_room(quantity, v, u) for v, u in values) and said not in far:
            far.append(said)
    if far:
        return ", ".join(far)
    if "non-ambient" in structure["why_chosen"]:
        return "its title names a non-ambient study"
    return None


def title_of(structure):
    """A structure row's title with its runs of white space made one blank."""
    return " ".join(structure["title"].split())


def no_measurement(structure):
    """Why a structure row of the source is no measurement of the mineral, or
    None: the words of its title (or the source's own mark) that say it was
    computed or is not the correct model.
    """
    found = NO_MEASUREMENT.search(title_of(structure))
    if found:
        return 'its title says "%s"' % found.group(0)
    if SOURCE_THEORETICAL in structure["why_chosen"]:
        return "the source marks it theoretical or hypothetical"
    return None


def assumed_positions(structure):
    """Why a structure row of the source has atom positions placed by
    assumption rather than refined, or None: the words of its title, or the
    study it comes from."""
    found = ASSUMED_POSITIONS.search(title_of(structure))
    if found:
        return 'its title says "%s"' % found.group(0)
    if structure["citation"] in ASSUMED_POSITION_STUDIES:
        return "from %s, whose positions were assumed" % structure["citation"]
    return None


def series_sample(structure):
    """The composition that a structure row's title gives a sample of a
    solid-solution series or join ("Hd50Fs50", "x = 0.5"), or None."""
    title = title_of(structure)
    for found in END_MEMBERS.finditer(title):
        if sum(int(n) for n in re.findall(r"\d+", found.group(0))) == 100:
            return found.group(0).rstrip("-")
    found = COMPOSITION_VARIABLE.search(title)
    if found:
        return found.group(0)
    if SERIES_WORDS.search(title):
        found = SAMPLE_LABEL.search(title)
        if found:
            return found.group(1)
    return None


def exchanged_form(structure):
    """The words of a structure row's title that name an ion-exchanged
    laboratory form, or None."""
    found = EXCHANGED.search(title_of(structure))
    return 'an ion-exchanged form (its title says "%s")' % found.group(0) if found else None


def composition_in_question(structure):
    """Why a structure row's sample may not be the named species, for the
    messages, or None: a sample of a series or join, or an ion-exchanged
    form."""
    series = series_sample(structure)
    if series:
        return "a sample of a series or join (%s)" % series
    return exchanged_form(structure)


def departure(structure):
    """How a structure row departs from a measurement at room conditions,
    for the messages: "non-ambient (...)", "no measurement (...)", "built on
    assumed positions (...)" or None."""
    why = non_ambient(structure)
    if why:
        return "non-ambient (%s)" % why
    why = no_measurement(structure)
    if why:
        return "no measurement (%s)" % why
    why = assumed_positions(structure)
    if why:
        return "built on assumed positions (%s)" % why
    return None


def read_species():
    """{lower-case name: row} of the IMA list of mineral species."""
    return {row["name"].lower(): row for row in read_csv(IMA_SPECIES)}


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def read_lines(path):
    """{(mineral, source_id): [(d, I), ...]} of a line list."""
    lines = {}
    for row in read_csv(path):
        lines.setdefault((row["mineral"], row["source_id"]), []).append((float(row["d"]), float(row["I"])))
    return lines


def read_first_set():
    """{mineral: (properties, structure row, lines)} of the first set's
    structures in source/, in the form of the source's own records."""
    lines = read_lines(FIRST_SET_LINES)
    taken = {}
    for row in read_csv(FIRST_SET_STRUCTURES):
        why = "the first set's structure, taken by a decision; first-set file %s" % row["file"]
        if row["conditions"]:
            why += " (%s)" % row["conditions"]
        structure = {"source_id": row["source_id"], "mineral": row["mineral"], "set": "A",
                     "amcsd_code": row["amcsd_code"], "citation": row["citation"], "why_chosen": why,
                     "formula_source": row["formula_source"], "title": row["title"]}
        props = {"formula": row["formula"], "crystal_system": row["crystal_system"], "source_id": row["source_id"]}
        if (row["mineral"], row["source_id"]) not in lines:
            raise Failure("%s: %s has no lines in %s"
                          % (FIRST_SET_STRUCTURES.name, row["mineral"], FIRST_SET_LINES.name))
        taken[row["mineral"]] = (props, structure, lines[(row["mineral"], row["source_id"])])
    return taken


def read_decisions(readme_text):
    """[(name, kind, record, reason)] of the README's decisions table."""
    try:
        block = readme_text.split(DECISIONS_BEGIN, 1)[1].split(DECISIONS_END, 1)[0]
    except IndexError:
        raise Failure("README.md has no decisions table between its markers")
    decisions = []
    for line in block.strip().splitlines()[2:]:
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 4:
            raise Failure("decisions table: cannot read the line: " + line)
        name, kind, record, reason = cells
        if kind not in KINDS:
            raise Failure("decisions table: unknown decision '%s' for %s" % (kind, name))
        if kind != "drop" and not record:
            raise Failure("decisions table: %s needs the name of its record" % name)
        decisions.append((name, kind, record, reason))
    return decisions


def build(readme_text):
    """The three output files as texts, and the table sizes."""
    top_a = {r["mineral"]: r for r in read_csv(SOURCE / "top3.csv")}
    top_b = {r["mineral"]: r for r in read_csv(SOURCE / "top3_b.csv")}
    structures = {(r["mineral"], r["set"]): r for r in read_csv(SOURCE / "structures.csv")}
    lines_a = read_lines(SOURCE / "lines.csv")
    lines_b = read_lines(SOURCE / "lines_b.csv")
    decisions = read_decisions(readme_text)
    first_set = read_first_set()
    sources = {"A": (top_a, lines_a), "B": (top_b, lines_b), "structures": structures}

    species = read_species()

    # A name has at most one decision on its set-A record and one on its set
    # B, one on its name, and one on the elements of each set.
    by_name, set_b, named = {}, {}, {}
    elements = {kind: {} for kind in ELEMENT_KINDS}
    used = set()   # (kind, name) of the name and element decisions the tables use
    for name, kind, record, reason in decisions:
        table = (named if kind in NAME_KINDS else elements[kind] if kind in ELEMENT_KINDS
                 else set_b if kind in SET_B_KINDS else by_name)
        if name in table:
            raise Failure("decisions table: %s is listed twice" % name)
        if name not in top_a:
            raise Failure("decisions table: %s is not a mineral of the source" % name)
        if kind in SET_B_KINDS | {"set B structure"} and name not in top_b:
            raise Failure("decisions table: %s has no set-B record" % name)
        if kind in OWN_NAME_KINDS and record != name:
            raise Failure("decisions table: %s keeps its own name" % name)
        if kind == "set B from" and record not in top_a:
            raise Failure("decisions table: %s takes set B from %s, which the source lacks" % (name, record))
        if kind == "measured" and not no_measurement(structures[(name, "A")]):
            raise Failure("decisions table: the set-A structure of %s reads as measured and needs no decision" % name)
        if kind == "first-set structure" and name not in first_set:
            raise Failure("decisions table: %s takes a first-set structure that %s lacks"
                          % (name, FIRST_SET_STRUCTURES.name))
        if kind == "checked" and not composition_in_question(structures[(name, "A")]):
            raise Failure("decisions table: the set-A structure of %s is no sample of a series nor an exchanged "
                          "form and needs no decision" % name)
        table[name] = (kind, record, reason)
    for name in first_set:
        if by_name.get(name, ("",))[0] != "first-set structure":
            raise Failure("%s: %s has no 'first-set structure' decision" % (FIRST_SET_STRUCTURES.name, name))
    undecided = []   # non-ambient, computed or series structures that no decision covers
    for name in sorted(top_a):
        # 'checked' covers a series sample or an exchanged form only, not a non-ambient or computed structure.
        kind, structure = by_name.get(name, ("",))[0], structures[(name, "A")]
        for why in (departure(structure) if kind in ("", "checked") else None,
                    composition_in_question(structure) if not kind else None):
            if why:
                undecided.append("%s (%s), whose set-A structure is %s" % (name, top_a[name]["source_id"], why))
    only_non_ambient = {name for (name, kind_of_set), row in structures.items()
                        if kind_of_set == "A" and "non-ambient" in row["why_chosen"]}
    marked = {name for name, kind, _, reason in decisions if "non-ambient only" in reason}
    if marked != only_non_ambient:
        raise Failure("decisions table: 'non-ambient only' is said of %s"
                      % ", ".join(sorted(marked ^ only_non_ambient)))

    # Records of the output: name -> the source minerals behind it, the one
    # whose structure is used first.
    members = {}
    for name in top_a:
        kind, record, _ = by_name.get(name, ("", name, ""))
        if kind == "drop":
            continue
        target = record if kind in ("merge", "spelling") else name
        if target in by_name and by_name[target][0] in ("drop", "merge", "spelling"):
            raise Failure("%s is merged into %s, which is itself dropped or merged" % (name, target))
        members.setdefault(target, []).append(name)
    for target, names in members.items():
        names.sort(key=lambda n: (n != target, n))

    records_a, records_b, rows_structures, notes = [], [], [], {}
    for target in sorted(members, key=str.lower):
        names = members[target]
        primary = names[0]
        shown = [n for n in names if n != target and by_name[n][0] == "merge"]
        out_name = target + ("" if not shown else " (%s)" % ", ".join(shown))
        kind = by_name.get(primary, ("",))[0]
        groups = []
        for n in names:
            for g in top_a[n]["groups"].split(";"):
                if g and g not in groups:
                    groups.append(g)
        note = ""
        if kind in ("keep", "set B structure") or (kind == "merge" and primary != target):
            note = by_name[primary][2]
        elif target in by_name and by_name[target][0] == "keep":
            note = by_name[target][2]

        # Set A: the primary's own structure, or its set-B structure.
        use_b = kind == "set B structure"
        props = (top_b if use_b else top_a)[primary]
        source_a = props["source_id"]
        lines = (lines_b if use_b else lines_a)[(primary, source_a)]
        st_a = structures[(primary, "B" if use_b else "A")]
        if use_b and departure(st_a):
            raise Failure("decisions table: %s takes its set-B structure, which is %s" % (primary, departure(st_a)))
        if kind == "first-set structure":
            props, st_a, lines = first_set[primary]
            source_a = props["source_id"]
            if departure(st_a):
                raise Failure("decisions table: %s takes the first set's structure, which is %s"
                              % (primary, departure(st_a)))
        records_a.append(make_row(out_name, lines, props, ";".join(groups), source_a, note))
        rows_structures.append(dict(st_a, mineral=out_name, set="A"))
        is_species = None
        if records_a[-1] is not None:
            is_species = record_species(target, names, named, species, used, undecided)
            check_elements(primary, "A", props, is_species, elements["elements checked"], used, undecided)

        # Set B: the primary's, else a merged name's with another structure.
        if not use_b:
            for n in names:
                chosen = set_b_structure(n, names, set_b, sources, undecided)
                if chosen is None or chosen[0]["source_id"] == source_a:
                    continue
                props_b, st_b, lines = chosen
                row_b = make_row(out_name, lines, props_b, props_b["groups"], props_b["source_id"], None)
                if row_b is not None:
                    records_b.append(row_b)
                    rows_structures.append(dict(st_b, mineral=out_name, set="B"))
                    check_elements(n, "B", props_b, is_species, elements["set B elements checked"], used, undecided)
                break

    for table in [named] + list(elements.values()):
        for name, (kind, _, _) in table.items():
            if (kind, name) not in used:
                raise Failure("decisions table: %s has a '%s' decision on a record that the tables do not hold"
                              % (name, kind))
    if undecided:
        raise Failure("no decision for %d structures or names:\n  %s" % (len(undecided), "\n  ".join(undecided)))
    records_a = [r for r in records_a if r is not None]
    records_b = [r for r in records_b if r is not None]
    names_a = [r["mineral"] for r in records_a]
    if len(set(n.lower() for n in names_a)) != len(names_a):
        raise Failure("two set-A records share a name")
    kept_a = set(names_a)
    rows_structures = [r for r in rows_structures if r["mineral"] in kept_a]
    rows_structures.sort(key=lambda r: (r["mineral"].lower(), r["set"]))

    sizes = [("[xray 2012]", len(records_a)), ("[xray]", len(records_b))]
    for table, tag in GROUPS:
        sizes.append((table, sum(tag in r["groups"].split(";") for r in records_a)))
    sizes.append(("[Minerals]", len(records_a)))
    texts = {
        "top3.csv": csv_text(TOP3_COLUMNS + ["note"], records_a),
        "top3_b.csv": csv_text(TOP3_COLUMNS, records_b),
        "structures.csv": csv_text(list(next(iter(structures.values())).keys()), rows_structures),
    }
    return texts, sizes


def record_species(target, names, named, species, used, undecided):
    """The IMA list's row of the species that the record `target` (of the
    source names `names`) is, or None (rule 7).

    Its own name's, or, where a `group name` decision keeps a group name, the
    species the decision names; None for a species that the list lacks.
    A name that is no species of the list and no decision covers is added to
    `undecided`; the decision that covers it, to `used`.
    """
    own = mineral_species.species_named(target, species)
    decided = [n for n in names if n in named]
    if not decided:
        if own is None:
            undecided.append("%s, whose name is no species of the IMA list" % target)
        return own
    kind, record, _ = named[decided[0]]
    used.add((kind, decided[0]))
    if own is not None:
        raise Failure("decisions table: %s is a species of the IMA list and needs no '%s' decision" % (target, kind))
    if kind == "after the list":
        return None
    row = mineral_species.species_named(record, species)
    if row is None:
        raise Failure("decisions table: %s keeps a group name for %s, which is no species of the IMA list"
                      % (target, record))
    return row


def check_elements(name, which, props, species_row, decided, used, undecided):
    """Rule 8 on the set-A or set-B structure (`which`) that the source name
    `name` gives its record: its formula holds every element that the
    species requires, or a decision in `decided` says why it need not.  A
    structure that lacks one and no decision covers is added to `undecided`;
    a decision on one that lacks none is refused; one that covers it is added
    to `used`."""
    lacking = mineral_species.elements_lacking(props["formula"], species_row) if species_row else []
    if name in decided:
        kind = decided[name][0]
        used.add((kind, name))
        if not lacking:
            raise Failure("decisions table: the set-%s formula of %s holds every element its species requires and "
                          "needs no '%s' decision" % (which, name, kind))
    elif lacking:
        undecided.append("the set-%s structure of %s (%s, %s), which lacks %s that %s (%s) requires"
                         % (which, name, props["source_id"], props["formula"], ", ".join(lacking),
                            species_row["name"], species_row["ima_formula"]))


def set_b_structure(name, members, set_b, sources, undecided):
    """(properties, structure row, lines) of the set-B structure that the
    source name gives its record, or None when it gives none.

    Its own set-B structure, unless a decision leaves it out or takes the
    set-A structure of another name of the same record in its place.  A
    non-ambient structure, or one that is no measurement, is used only where
    a decision keeps it; one that no decision covers is added to `undecided`.
    """
    top_b, lines_b = sources["B"]
    structures = sources["structures"]
    if name not in top_b:
        return None
    kind, other, _ = set_b.get(name, ("", "", ""))
    if kind == "no set B":
        return None
    if kind == "set B from":
        if other not in members or other == name:
            raise Failure("decisions table: %s takes set B from %s, which is not another name of its record"
                          % (name, other))
        top_a, lines_a = sources["A"]
        props, structure = top_a[other], structures[(other, "A")]
        why = departure(structure)
        if why:
            raise Failure("decisions table: %s takes set B from %s, which is %s too" % (name, other, why))
        return props, structure, lines_a[(other, props["source_id"])]
    props, structure = top_b[name], structures[(name, "B")]
    why = departure(structure)
    if why and kind != "set B kept":
        undecided.append("the set-B structure of %s (%s), which is %s" % (name, props["source_id"], why))
    if not why and kind == "set B kept":
        raise Failure("decisions table: the set-B structure of %s is ambient and measured and needs no decision"
                      % name)
    series = composition_in_question(structure)
    if series and kind not in ("set B checked", "set B kept"):
        undecided.append("the set-B structure of %s (%s), %s" % (name, props["source_id"], series))
    if not series and kind == "set B checked":
        raise Failure("decisions table: the set-B structure of %s is no sample of a series nor an exchanged "
                      "form and needs no decision" % name)
    return props, structure, lines_b[(name, props["source_id"])]


def make_row(name, lines, props, groups, source_id, note):
    top = strongest_three(lines)
    if top is None:
        print("left out: %s has fewer than three resolved lines" % name, file=sys.stderr)
        return None
    row = {"mineral": name}
    for k, (d, i) in enumerate(top, start=1):
        row["d%d" % k] = "%.4f" % d
        row["I%d" % k] = "%.1f" % i
    row.update(formula=props["formula"], crystal_system=props["crystal_system"],
               groups=groups, source_id=source_id)
    if note is not None:
        row["note"] = note
    return row


def csv_text(columns, rows):
    out = io.StringIO()
    writer = csv.DictWriter(out, fieldnames=columns, lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    return out.getvalue()


def with_sizes(readme_text, sizes):
    table = "| table | records |\n|---|---|\n" + "".join("| %s | %d |\n" % s for s in sizes)
    pattern = re.compile(re.escape(SIZES_BEGIN) + ".*?" + re.escape(SIZES_END), re.S)
    if not pattern.search(readme_text):
        raise Failure("README.md has no table-sizes markers")
    return pattern.sub(lambda _: SIZES_BEGIN + "\n" + table + SIZES_END, readme_text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the files in the folder; write nothing")
    args = parser.parse_args()
    try:
        readme_text = README.read_text(encoding="utf-8")
        texts, sizes = build(readme_text)
        texts["README.md"] = with_sizes(readme_text, sizes)
    except (Failure, OSError, KeyError, ValueError) as e:
        print("make_mineral_tables: %s" % e, file=sys.stderr)
        return 2
    stale = []
    for name, text in texts.items():
        path = FOLDER / name
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old == text:
            continue
        stale.append(name)
        if not args.check:
            tmp = path.with_suffix(path.suffix + ".part")
            tmp.write_text(text, encoding="utf-8")
            tmp.replace(path)
    for table, n in sizes:
        print("  %s: %d" % (table, n))
    if args.check and stale:
        print("make_mineral_tables: out of date: %s" % ", ".join(stale), file=sys.stderr)
        return 1
    if stale:
        print("wrote " + ", ".join(stale))
    return 0


if __name__ == "__main__":
    sys.exit(main())
