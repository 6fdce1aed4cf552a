#!/usr/bin/env python3
"""tools/make_mineral_tables.py against the rules of data/minerals/README.md:
no structure of either set measured away from room conditions, or computed
rather than measured, or a sample of a solid-solution series, without a
decision, and the decisions as the tables hold them.

    python3 tests/minerals/make_mineral_tables_test.py
"""

import contextlib
import functools
import hashlib
import importlib.util
import io
import pathlib
import re
import sys
import tempfile
import unittest
from unittest import mock

ROOT = pathlib.Path(__file__).resolve().parents[2]
found = importlib.util.spec_from_file_location("make_mineral_tables", ROOT / "tools" / "make_mineral_tables.py")
tables = importlib.util.module_from_spec(found)
found.loader.exec_module(tables)
# The source files are read once for all cases.
tables.read_csv = functools.lru_cache(maxsize=None)(tables.read_csv)
tables.read_lines = functools.lru_cache(maxsize=None)(tables.read_lines)
# Each line list, held by that cache for the whole run, is merged once.
merged_lines = {}
merge_lines = tables.strongest_three


def strongest_three_once(lines):
    if id(lines) not in merged_lines:
        merged_lines[id(lines)] = merge_lines(lines)
    return merged_lines[id(lines)]


tables.strongest_three = strongest_three_once

README = tables.README.read_text(encoding="utf-8")


def without_row(readme, name, kind):
    row = next(line for line in readme.splitlines(keepends=True) if line.startswith("| %s | %s |" % (name, kind)))
    return readme.replace(row, "")


def with_row(readme, row):
    anchor = "<!-- end of decisions -->"
    return readme.replace(anchor, row + "\n" + anchor)


def expect_refused(test, readme, message):
    """Building the tables from `readme` fails with a message holding `message`."""
    with test.assertRaises(tables.Failure) as caught:
        tables.build(readme)
    test.assertIn(message, str(caught.exception))


def expect_refused_without(test, cases):
    """Each (name, kind, message): the tables without that decision are refused with the message."""
    for name, kind, message in cases:
        with test.subTest(name=name):
            expect_refused(test, without_row(README, name, kind), message)


def expect_refused_with(test, cases):
    """Each (row, message): the tables with that decision row added are refused with the message."""
    for row, message in cases:
        with test.subTest(row=row):
            expect_refused(test, with_row(README, row), message)


@functools.lru_cache(maxsize=None)
def tables_as_they_stand():
    """(texts, sizes) of the tables that the README's decisions give, built once."""
    return tables.build(README)


def set_b_rows(texts):
    rows = tables.csv.DictReader(tables.io.StringIO(texts["structures.csv"]))
    return {r["mineral"]: r for r in rows if r["set"] == "B"}


class ConditionsTest(unittest.TestCase):
    def test_conditions_as_the_record_states_them(self):
        cases = [
            ("non-ambient (T=150 C)", "", "T=150 C"),
            ("non-ambient (P=23 kbar)", "", "P=23 kbar"),
            ("non-ambient (P=.1 MPa, T=15 K)", "", "T=15 K"),
            ("theoretical/hypothetical structure", "Neutron diffraction at 23 K Note: T = 23 K", "T=23 K"),
            ("not in the edition", "Rietveld refinement at 1.5 K Note: sample at T = 1.5 K", "T=1.5 K"),
            ("title mentions non-ambient study, no value given", "at high pressure", "its title names a non-ambient study"),
            ("ambient (T=25 C)", "", None),
            ("ambient (T=320 K)", "", None),
            ("ambient (T=250 K)", "", None),
            ("ambient (P=1 kbar)", "", None),
            ("ambient (P=0.0001 GPa, T=294 K)", "", None),
            ("no conditions stated", "The crystal structure of quartz", None),
            # Every way the source's titles write a temperature or a pressure.
            ("no conditions stated", "Bornite: the intermediate form Sample: T = 185 degree C", "T=185 C"),
            ("no conditions stated", "Sample: T = 400 deg C", "T=400 C"),
            ("no conditions stated", "Sample: at T = 180C", "T=180 C"),
            ("no conditions stated", "Sample: T=120K", "T=120 K"),
            ("no conditions stated", "single crystal data at T = 200 degrees C", "T=200 C"),
            ("no conditions stated", "Sample at 25degrees C", None),
            ("no conditions stated", "Sample at 500 \u00b0C", "500 \u00b0C"),
            ("no conditions stated", "Sample at 77 kelvin", "77 kelvin"),
            ("no conditions stated", "sodium niobate at 22 deg C", None),
            ("no conditions stated", "after annealing at 152 deg C for 15 days", "152 deg C"),
            ("no conditions stated", "Sample: RLM445, 1405 C, Mg2TiO4", "1405 C"),
            ("no conditions stated", "Sample: Room pressure, 23 C, (800 C quenched)", "800 C"),
            ("no conditions stated", "Sample: T = 1773", "T=1773"),
            ("no conditions stated", "Sample: T = 25", None),
            # A sample labelled by its annealing temperature, the unit not
            # written, in a study of temperatures; a sample number elsewhere.
            ("no conditions stated",
             "the temperature dependence of the cation distribution in ZnAl2O4 Sample: 900, UCLA",
             "sample 900 of a study of temperatures"),
            ("no conditions stated", "the temperature dependence of ... Sample: MgCr2O4/900, results",
             "sample 900 of a study of temperatures"),
            ("no conditions stated", "the temperature dependence of the cation distribution Sample: 25", None),
            ("no conditions stated", "The crystal structure of gahnite Sample: 900", None),
            ("no conditions stated", "Fe-staurolite synthesized at 5 kbar", "5 kbar"),
            ("no conditions stated", "phase H, MgSiH2O4, synthesized at 45 GPa and 1000 C", "45 GPa, 1000 C"),
            ("no conditions stated", "compression of ruby to 46 kbar P = 0.001 kbar", None),
            ("no conditions stated", "The crystal structure of arsenic at 4.2, 78 and 299 K", "4.2, 78 and 299 K"),
            # The sample's stated temperature, not the others its title names,
            # and never the span a study covered.
            ("no conditions stated", "The crystal structure of arsenic at 4.2, 78 and 299 K Sample: T = 299 K", None),
            ("no conditions stated", "Thermal expansion of Fe3C between 4 and 600 K", None),
            ("no conditions stated", "digenite in the temperature range 20 to 500 C Sample: T = 200 C", "T=200 C"),
            ("no conditions stated", "Structure of siderite FeCO3 to 56 GPa", None),
            ("no conditions stated", "NiCl2*6H2O at room temperature and 4.2 K Sample: T = room temp", None),
            # Formulas and polytypes are no temperatures.
            ("no conditions stated", "Etudes structurales de Fe3C; Na2 C O3; P31c; dodecasil 3C", None),
        ]
        for why, title, expected in cases:
            with self.subTest(why=why, title=title):
                self.assertEqual(tables.non_ambient({"why_chosen": "best of 2: " + why, "title": title}), expected)


class DecisionsTest(unittest.TestCase):
    def test_tables_as_they_stand_hold_no_undecided_non_ambient_structure(self):
        texts, sizes = tables_as_they_stand()
        kept = {n for n, kind, _, _ in tables.read_decisions(README) if kind == "set B kept"}
        source = {(r["source_id"], r["set"]): r for r in tables.read_csv(tables.SOURCE / "structures.csv")}
        set_b = set_b_rows(texts)
        for name, row in set_b.items():
            if tables.non_ambient(row):
                self.assertIn(row["mineral"].split(" (")[0], kept, name)
        for gone in ("Tridymite", "Cuproiridsite", "Bertrandite", "Chibaite (IMA2008-067)", "Wairakite", "Acetamide"):
            self.assertNotIn(gone, set_b)
        # Parasibirskite takes the 295 K structure of the study whose 173 K
        # structure the source gave it.
        self.assertEqual(set_b["Parasibirskite"]["source_id"], "AMCSD:0018464")
        self.assertIn("T=295 K", source[("AMCSD:0018464", "A")]["why_chosen"])
        self.assertIn(("[xray]", 600), sizes)

    def test_a_non_ambient_structure_without_a_decision_is_refused(self):
        cases = [
            ("Tridymite", "no set B", "Tridymite (AMCSD:0008552), which is non-ambient (T=150 C)"),
            ("Cuproiridsite", "no set B", "Cuproiridsite (AMCSD:0014172), which is non-ambient (T=10 K)"),
            ("Bertrandite", "no set B", "Bertrandite (AMCSD:0007376), which is non-ambient (P=23 kbar)"),
            ("Acetamide", "no set B", "Acetamide (AMCSD:0019020), which is non-ambient (T=23 K)"),
            ("Tuite", "set B kept", "Tuite (AMCSD:0020245), which is non-ambient (15 GPa, 1300 deg C)"),
            ("Parasibirskite", "set B from", "Parasibirskite (AMCSD:0018465), which is non-ambient (T=173 K)"),
            ("Kaolinite", "keep", "Kaolinite (AMCSD:0012237), whose set-A structure is non-ambient (T=1.5 K)"),
            # Found by the reader of every temperature form.
            ("Bornite", "set B structure", "Bornite (AMCSD:0005156), whose set-A structure is non-ambient (T=185 C)"),
            ("Qandilite", "keep", "Qandilite (AMCSD:0001746), whose set-A structure is non-ambient (1405 C)"),
            ("Staurolite", "keep", "Staurolite (COD:9005343), whose set-A structure is non-ambient (5 kbar)"),
            ("Armalcolite", "no set B", "Armalcolite (AMCSD:0009836), which is non-ambient (T=1773)"),
            ("Liebenbergite", "no set B", "Liebenbergite (AMCSD:0001846), which is non-ambient (800 C)"),
        ]
        expect_refused_without(self, cases)

    def test_a_set_b_decision_that_does_not_fit_is_refused(self):
        cases = [
            ("| Quartz | set B kept | Quartz | an ambient structure |", "Quartz is ambient and measured and needs no decision"),
            ("| Calcite | set B from | Aragonite | another mineral |", "which is not another name of its record"),
            ("| Calcite | set B from | Unobtainite | not in the source |", "which the source lacks"),
            ("| Tridymite | set B kept | Tridymite | a second decision |", "Tridymite is listed twice"),
            ("| Kaolinite | no set B | Kaolinite | set A only |", "Kaolinite has no set-B record"),
        ]
        expect_refused_with(self, cases)


class MeasuredTest(unittest.TestCase):
    def test_what_the_records_say_of_a_computed_structure(self):
        # Titles of the source's own records.
        cases = [
            ("Structure of Cu6PbO8 Note: these are model structure derived from quantum calculations", "model structure"),
            ("Possible 3D carbon structures as progressive intermediates in graphite to diamond phase transition "
             "Note: mathematical model", "mathematical model"),
            ("Al, Si order in the crystal structure of alpha-eucryptite (LiAlSiO4) Not the correct model",
             "Not the correct model"),
            ("Ab-initio quantum mechanical study of akdalaite (5Al2O3*H2O): Structure and vibrational spectrum,",
             "Ab-initio"),
            ("First-principles study of the electronic properties of A2B3 minerals Note: Hypothetical sulphosalt "
             "structure derived from density functional theory", "First-principles"),
            ("Structural studies on synthetic and natural Fe-Sb-oxides of MO2 type Sample: case 2 refinement, "
             "not acceptable structure model", "not acceptable structure model"),
            ("Some computations on svanbergite, woodhouseite and alunite trial C", "computations"),
            ("The infrared dielectric properties of maghemite Sample: a) idealized", "idealized"),
            ("Crystal structure of sibirskite (CaHBO3) by Monte Carlo simulation and Rietveld refinement", "simulation"),
            ("Model pyroxenes II: Structural variation as a function of tetrahedral rotation", "Model"),
            ("The crystal structure of cementite Note: position of C was incorrectly guessed in this paper",
             "incorrectly guessed"),
            ("Polarized EXAFS, distance-valence least-squares modelling (DVLS), and quantitative texture analysis "
             "approaches to the structural refinement of Garfield nontronite", "distance-valence least-squares"),
            ("Positions refined by DLS", "DLS"),
            ("A DVLS model of a clay", "DVLS"),
            ("Atom positions from distance least squares", "distance least squares"),
            ("Interpretation of the nontonite-dehydroxylate Mossbauer spectrum using EFG calculations Sample: tv "
             "structure", "dehydroxylate"),
            # Modelling of any kind needs a decision; a measured structure that
            # names it for a part of its atoms stays by a `measured` one.
            ("Chalcophanite, ZnMn3O7.3(H2O): New crystal-structure determinations Note: H positions determined by "
             "energy modelling", "modelling"),
            ("OH substitution in garnets: X-ray and neutron diffraction, infrared, and geometric-modeling studies",
             "modeling"),
            ("Mozartite: A single-crystal X-ray, FTIR, and structure modeling study", "modeling"),
            # Words that describe a refinement or a measurement, not a computed structure.
            ("The crystal structure of murdochite disordered model", None),
            ("Charge densities in CoS2 and NiS2 (pyrite structure) Note: multipole model", None),
            ("Crystal structure refinement of a weakly anisotropic pyrite cubic model", None),
            ("Spin-1/2 quantum antiferromagnetic chains with tunable superexchange interactions", None),
            ("Charge balance in some BixSey phases through atomic structure determination and band structure "
             "calculations", None),
            ("Phase transitions in proustite I. Note: calculated Ag-S bondlengths do not match those reported", None),
            ("The crystal structure and calculated powder-diffraction data for zvyagintsevite, Pd3Pb", None),
            ("Second edition. Interscience Publishers, New York, New York Note: ideal nickel arsenide structure", None),
            ("The crystal structure of adamantane: An example of a false minimum in least squares", None),
        ]
        for title, words in cases:
            with self.subTest(title=title):
                why = tables.no_measurement({"why_chosen": "best of 2: no conditions stated", "title": title})
                self.assertEqual(why, None if words is None else 'its title says "%s"' % words)
        # The source's own mark counts where the title has none of the words.
        self.assertEqual(tables.no_measurement({"why_chosen": "best of 1 usable entries: theoretical/hypothetical "
                                                              "structure; composition", "title": "Parascorodite"}),
                         "the source marks it theoretical or hypothetical")

    def test_what_the_records_say_of_assumed_positions(self):
        graf = "Graf D L; American Mineralogist; 46; 1961; 1283"
        cases = [
            ("Filipstadite, a new Mn-Fe3+-Sb derivative of spinel Note: cubic subcell, O arbitrarily placed in ideal "
             "eutactic position", "", 'its title says "arbitrarily placed"'),
            ("Note: assumed positions", "", 'its title says "assumed positions"'),
            ("Note: atom positions were assumed", "", 'its title says "positions were assumed"'),
            ("Crystallographic tables for the rhombohedral carbonates", graf,
             "from %s, whose positions were assumed" % graf),
            # A cell or displacement parameters taken over, or a structure
            # type whose atoms all sit on fixed positions, is no assumption.
            ("Revised unit cell dimensions Note: cell edges taken from Handbook of Mineralogy", "", None),
            ("Kamiokite Note: anisoB's taken from ICSD", "", None),
            ("Second edition. Note: ideal nickel arsenide structure", "", None),
            ("Crystallographic tables for the rhombohedral carbonates", "Graf D L; American Mineralogist; 47; 1962; 1",
             None),
        ]
        for title, citation, expected in cases:
            with self.subTest(title=title):
                self.assertEqual(tables.assumed_positions({"title": title, "citation": citation}), expected)

    def test_tables_as_they_stand_hold_only_measured_structures_or_decided_ones(self):
        texts, sizes = tables_as_they_stand()
        decided_a = {n: kind for n, kind, _, _ in tables.read_decisions(README) if kind in ("keep", "measured")}
        kept_b = {n for n, kind, _, _ in tables.read_decisions(README) if kind == "set B kept"}
        rows = list(tables.csv.DictReader(tables.io.StringIO(texts["structures.csv"])))
        flagged = []
        for row in rows:
            if tables.no_measurement(row):
                flagged.append((row["mineral"], row["set"]))
                self.assertIn(row["mineral"].split(" (")[0], decided_a if row["set"] == "A" else kept_b, row["set"])
        self.assertEqual(sorted(flagged), [("Chalcophanite", "A"), ("Parascorodite", "A"), ("Pyrophyllite", "B"),
                                           ("Sibirskite", "B"), ("Vaterite", "A")])
        # Of the structures on assumed positions only two stay, each with a
        # note that says so; Graf's (1961) carbonates leave set B.
        assumed = sorted((r["mineral"], r["set"]) for r in rows if tables.assumed_positions(r))
        self.assertEqual(assumed, [("Filipstadite", "A"), ("Smithsonite", "A")])
        notes = {r["mineral"]: r["note"] for r in tables.csv.DictReader(tables.io.StringIO(texts["top3.csv"]))}
        for name in ("Filipstadite", "Smithsonite"):
            self.assertIn("intensities approximate", notes[name])
        set_a = {r["mineral"]: r for r in rows if r["set"] == "A"}
        set_b = set_b_rows(texts)
        for gone in ("Murdochite", "Graphite", "Eucryptite", "Akdalaite", "Antimonselite", "Guanajuatite",
                     "Krutaite", "Scholzite", "Umangite", "Maghemite", "Alunite", "Svanbergite", "Woodhouseite"):
            self.assertIn(gone, set_a)
            self.assertNotIn(gone, set_b)
        self.assertNotIn("Parascholzite", set_a)
        self.assertIn("Parascorodite", set_a)
        # Tripuhyite (with its discredited name squawcreekite) takes the measured
        # structure that the source gave its set B.
        self.assertEqual(set_a["Tripuhyite (Squawcreekite)"]["source_id"], "AMCSD:0014565")
        self.assertNotIn("Tripuhyite (Squawcreekite)", set_b)
        # Bornite takes the room-temperature structure that the source gave its
        # set B; nontronite, whose structures are a dehydroxylate and a DVLS
        # model, leaves the tables; rhodochrosite's set B is the refined
        # structure of its misspelt source name, not Graf's.
        self.assertEqual(set_a["Bornite"]["source_id"], "AMCSD:0000048")
        self.assertNotIn("Bornite", set_b)
        self.assertNotIn("Nontronite", set_a)
        self.assertEqual(set_b["Rhodochrosite"]["source_id"], "AMCSD:0020341")
        self.assertIn(("[xray 2012]", 1487), sizes)
        self.assertIn(("[xray]", 600), sizes)
        self.assertIn(("[Clay]", 15), sizes)

    def test_a_computed_structure_without_a_decision_is_refused(self):
        cases = [
            ("Murdochite", "no set B", "Murdochite (AMCSD:0009907), which is no measurement (its title says \"model structure\")"),
            ("Graphite", "no set B", "Graphite (AMCSD:0013978), which is no measurement (its title says \"mathematical model\")"),
            ("Eucryptite", "no set B", "Eucryptite (AMCSD:0002631), which is no measurement (its title says \"Not the correct model\")"),
            ("Akdalaite", "no set B", "Akdalaite (AMCSD:0013285), which is no measurement"),
            ("Umangite", "no set B", "Umangite (AMCSD:0009926), which is no measurement"),
            ("Alunite", "no set B", "Alunite (AMCSD:0000037), which is no measurement (its title says \"computations\")"),
            ("Sibirskite", "set B kept", "Sibirskite (AMCSD:0013135), which is no measurement"),
            ("Parascholzite", "drop", "Parascholzite (AMCSD:0011012), whose set-A structure is no measurement"),
            ("Parascorodite", "measured", "Parascorodite (AMCSD:0007087), whose set-A structure is no measurement"),
            ("Tripuhyite", "set B structure", "Tripuhyite (AMCSD:0014927), whose set-A structure is no measurement "
                                              "(its title says \"not acceptable structure model\")"),
            ("Vaterite", "keep", "Vaterite (AMCSD:0019141), whose set-A structure is no measurement"),
            ("Nontronite", "drop", "Nontronite (AMCSD:0007180), whose set-A structure is no measurement (its title says "
                                   "\"dehydroxylate\")"),
            ("Nontronite", "drop", "Nontronite (AMCSD:0008146), which is no measurement (its title says "
                                   "\"distance-valence least-squares\")"),
            ("Pyrophyllite", "set B kept", "Pyrophyllite (AMCSD:0000285), which is no measurement (its title says "
                                           "\"dehydroxylate\")"),
            ("Chalcophanite", "measured", "Chalcophanite (AMCSD:0001204), whose set-A structure is no measurement "
                                          "(its title says \"modelling\")"),
            # Merged into grossular, hibschite's own structure is read again without its merge.
            ("Hibschite", "merge", "Hibschite (AMCSD:0001255), whose set-A structure is no measurement (its title "
                                   "says \"modeling\")"),
        ]
        expect_refused_without(self, cases)

    def test_a_structure_on_assumed_positions_without_a_decision_is_refused(self):
        graf = "(from Graf D L; American Mineralogist; 46; 1961; 1283, whose positions were assumed)"
        cases = [
            ("Filipstadite", "keep", "Filipstadite (AMCSD:0001146), whose set-A structure is built on assumed "
                                     "positions (its title says \"arbitrarily placed\")"),
            ("Smithsonite", "keep", "Smithsonite (AMCSD:0000102), whose set-A structure is built on assumed positions "
                                    + graf),
            ("Gaspeite", "no set B", "Gaspeite (AMCSD:0000105), which is built on assumed positions " + graf),
            ("Kutnohorite", "no set B", "Kutnohorite (AMCSD:0000106), which is built on assumed positions " + graf),
            ("Otavite", "no set B", "Otavite (AMCSD:0000103), which is built on assumed positions " + graf),
            ("Rhodochrosite", "no set B", "Rhodochrosite (AMCSD:0000100), which is built on assumed positions " + graf),
            ("Siderite", "no set B", "Siderite (AMCSD:0000101), which is built on assumed positions " + graf),
            ("Spherocobaltite", "no set B", "Spherocobaltite (AMCSD:0000104), which is built on assumed positions "
                                            + graf),
        ]
        expect_refused_without(self, cases)
        # A structure on assumed positions is no computed one.
        expect_refused(self, with_row(without_row(README, "Smithsonite", "keep"),
                                      "| Smithsonite | measured | Smithsonite | a measured cell |"),
                       "Smithsonite reads as measured and needs no decision")

    def test_a_decision_on_measured_structures_that_does_not_fit_is_refused(self):
        cases = [
            ("| Quartz | measured | Quartz | a measured structure |", "Quartz reads as measured and needs no decision"),
            ("| Murdochite | set B structure | Murdochite | the computed one |",
             "Murdochite takes its set-B structure, which is no measurement"),
        ]
        expect_refused_with(self, cases)

    def test_check_fails_on_an_undecided_computed_structure(self):
        with tempfile.TemporaryDirectory() as folder:
            readme = pathlib.Path(folder) / "README.md"
            readme.write_text(without_row(README, "Murdochite", "no set B"), encoding="utf-8")
            err = io.StringIO()
            with mock.patch.object(tables, "README", readme), mock.patch.object(sys, "argv", ["x", "--check"]), \
                    contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
                status = tables.main()
        self.assertEqual(status, 2)
        self.assertIn("the set-B structure of Murdochite (AMCSD:0009907), which is no measurement", err.getvalue())


FIRST_SET = ROOT.parent / "shared" / "data" / "minerals" / "first-set"


class SeriesTest(unittest.TestCase):
    def test_what_a_title_says_of_a_series_sample(self):
        # Titles of the source's own records.
        cases = [
            ("Local structure in C2/c clinopyroxenes on the hedenbergite (CaFeSi2O6)- ferrosilite (Fe2Si2O6) join "
             "Note split-M2-O2-O3 model Sample: Hd50Fs50", "Hd50Fs50"),
            ("The effect of Ca-Fe substitution on the clinopyroxene crystal structure Fs80Wo20", "Fs80Wo20"),
            ("Single-crystal X-ray structure study of synthetic pyrope almandine garnets at 100 and 293 K "
             "Py0-Alm100 at T = 293 K, Pyrope - Almandine join", "Py0-Alm100"),
            ("The pyrophanite-ecandrewsite solid-solution: crystal structures of the Mn1-xZnxSiO3 series "
             "(0.1 <= x <= 0.8) Sample: x = .5, ilmenite structure", "x = .5"),
            ("The pyrophanite-geikielite solid-solution series: crystal structures of the Mn1-xMgxTiO3 series "
             "(0 < x < 0.7) Sample: XMg = 1.0", "XMg = 1.0"),
            ("Single-crystal X-ray diffraction studies of synthetic Ni-Mg olivine solid solutions "
             "Sample: XNi2+ = 0.00", "XNi2+ = 0.00"),
            ("Preparation and crystal data of the spinel series Co1+2sCr2-3sSb3O4 Sample: s = 0.10, "
             "Co1.2Cr1.7Sb.1O4", "s = 0.10"),
            ("Mn1-xFexS, x=0.05, an example of an anti-wurtzite structure", "x=0.05"),
            ("Structural variation in the lithiophilite-triphylite series and other olivine-group structures "
             "Sample: Trip79", "Trip79"),
            ("Characterization of the FeSO4.H2O - CuSO4.H2O solid solution series, and the nature of poitevinite, "
             "(Cu,Fe)SO4.H2O Sample: Fe-100", "Fe-100"),
            ("Synthesis and structural properties of clinopyroxenes of the hedenbergite CaFeSi2O6 - aegirine "
             "NaFeSi2O6 solid-solution series Sample: ae100/12", "ae100/12"),
            ("Rietveld study of the structural phase transition in the sanmartinite (ZnWO4)- cuproscheelite "
             "(CuWO4) solid solution Sample: Cu.7Zn.3WO4", "Cu.7Zn.3WO4"),
            ("The system Cu3AsS4 - Cu3SbS4 and investigations on normal tetrahedral structures "
             "Sample: Cu3As0.7Sb0.3S4", "Cu3As0.7Sb0.3S4"),
            # A sample name, a formula outside a series study, an alloy's composition: no sample composition.
            ("Factors responsible for crystal-chemical variations in the solid solutions from illite to "
             "aluminoceladonite and from glauconite to celadonite Sample Name: RM30", None),
            ("Syntheses, volume, and structural changes of garnets in the pyrope-grossular join Sample JW12", None),
            ("X-ray structural investigation of the oxyvanite (V3O5) - berdesinskiite (V2TiO5) series "
             "Sample: III-7-22", None),
            ("Structural variations induced by difference of the inert pair effect in the stibnite-bismuthinite "
             "solid solution series (Sb,Bi)2S3 Sample #1", None),
            ("X-ray study of the average structures of Cu2Se and Cu1.8S in the room temperature and the high "
             "temperature phases Sample: Cu1.8S", None),
            ("Texture and structural refinement using neutron diffraction data from molybdite (MoO3) and calcite "
             "(CaCO3) powders and a Ni-rich Ni50.7Ti49.30 alloy", None),
            ("Structure change of Ca1-xSrxTiO3 perovskite with composition and pressure Sample: T = 298 K", None),
            ("Crystal structures of Cu1.8Se, Cu3Se2, alpha- and gamma CuSe, CuSe2, and CuSe2II", None),
        ]
        for title, composition in cases:
            with self.subTest(title=title):
                self.assertEqual(tables.series_sample({"title": title}), composition)

    def test_a_series_sample_without_a_decision_is_refused(self):
        cases = [
            ("Clinoferrosilite", "drop",
             "Clinoferrosilite (AMCSD:0000459), whose set-A structure is a sample of a series or join (Fs80Wo20)"),
            ("Cuproscheelite", "drop", "Cuproscheelite (AMCSD:0006598), whose set-A structure is a sample of a "
                                       "series or join (Cu.7Zn.3WO4)"),
            ("Poitevinite", "set B structure", "Poitevinite (AMCSD:0005412), whose set-A structure is a sample of a "
                                               "series or join (Fe-100)"),
            ("Tausonite", "checked", "Tausonite (AMCSD:0002895), whose set-A structure is a sample of a series or "
                                     "join (x = 1.0)"),
            ("Triphylite", "set B structure", "(Trip50)"),
            ("Srilankite", "drop", "the set-B structure of Srilankite (AMCSD:0008985), a sample of a series or join "
                                   "(XTi = 0.500)"),
            ("Geikielite", "set B checked", "the set-B structure of Geikielite (AMCSD:0006108), a sample of a series "
                                            "or join (XMg = 1.0)"),
            ("Almandine", "set B checked", "(Py0-Alm100)"),
            ("Luzonite", "set B checked", "(Cu3As0.7Sb0.3S4)"),
            # An ion-exchanged laboratory form is read as a series sample is.
            ("Becquerelite", "drop", "Becquerelite (AMCSD:0002790), whose set-A structure is an ion-exchanged "
                                     "form (its title says \"exchanged\")"),
            ("Pharmacosiderite", "set B structure", "Pharmacosiderite (AMCSD:0014604), whose set-A structure is an "
                                                    "ion-exchanged form"),
            ("Dmisteinbergite", "checked", "Dmisteinbergite (AMCSD:0019481), whose set-A structure is an "
                                           "ion-exchanged form"),
            # A substituted form is read as an exchanged one is.
            ("Edingtonite-(Tl)", "drop", "Edingtonite-(Tl) (AMCSD:0017959), whose set-A structure is an ion-exchanged "
                                         "form (its title says \"substituted\")"),
            ("Fluorapatite", "set B checked", "the set-B structure of Fluorapatite (AMCSD:0001934), an ion-exchanged "
                                              "form (its title says \"substituted\")"),
            # The first-set structure that the decision gave is left without one.
            ("Ferrosilite", "first-set structure", "first_set_structures.csv: Ferrosilite has no 'first-set "
                                                   "structure' decision"),
            ("Enstatite", "first-set structure", "first_set_structures.csv: Enstatite has no 'first-set "
                                                 "structure' decision"),
        ]
        expect_refused_without(self, cases)

    def test_a_series_decision_that_does_not_fit_is_refused(self):
        cases = [
            ("| Quartz | checked | Quartz | no series |",
             "the set-A structure of Quartz is no sample of a series nor an exchanged form and needs no decision"),
            ("| Calcite | set B checked | Calcite | no series |",
             "the set-B structure of Calcite is no sample of a series nor an exchanged form and needs no decision"),
            ("| Quartz | first-set structure | Quartz | not taken |",
             "Quartz takes a first-set structure that first_set_structures.csv lacks"),
            ("| Ferrosilite | checked | Ferrosilite | a second decision |", "Ferrosilite is listed twice"),
        ]
        expect_refused_with(self, cases)

    def test_tables_as_they_stand_hold_only_decided_series_samples_and_exchanged_forms(self):
        texts, sizes = tables_as_they_stand()
        decisions = tables.read_decisions(README)
        decided_a = {n for n, kind, _, _ in decisions if kind not in tables.SET_B_KINDS}
        decided_b = {n for n, kind, _, _ in decisions if kind in ("set B checked", "set B kept")}
        rows = list(tables.csv.DictReader(tables.io.StringIO(texts["structures.csv"])))
        for row in rows:
            if tables.composition_in_question(row):
                self.assertIn(row["mineral"].split(" (")[0], decided_a if row["set"] == "A" else decided_b, row["set"])
        set_a = {r["mineral"]: r for r in rows if r["set"] == "A"}
        set_b = set_b_rows(texts)
        # Ferrosilite takes the first set's orthoferrosilite, with its lines and properties.
        ferrosilite = set_a["Ferrosilite"]
        self.assertEqual(ferrosilite["source_id"], "AMCSD:0008004")
        self.assertIn("Hugh-Jones", ferrosilite["citation"])
        self.assertIn("P = 0 GPa", ferrosilite["why_chosen"])
        self.assertIsNone(tables.departure(ferrosilite))
        top = {r["mineral"]: r for r in tables.csv.DictReader(tables.io.StringIO(texts["top3.csv"]))}
        self.assertEqual([top["Ferrosilite"][k] for k in ("d1", "formula", "crystal_system", "groups", "note")],
                         ["2.5931", "FeO3Si", "orthorhombic", "rock_forming", ""])
        # Enstatite and tin, whose source structures are a high-pressure and a
        # low-temperature form, take the first set's orthoenstatite and white tin.
        self.assertEqual([set_a["Enstatite"]["source_id"], top["Enstatite"]["crystal_system"]],
                         ["AMCSD:0001644", "orthorhombic"])
        self.assertEqual([set_a["Tin"]["source_id"], top["Tin"]["d1"], top["Tin"]["crystal_system"]],
                         ["NCrystal:Sn_sg141", "2.9099", "tetragonal"])
        self.assertNotIn("Tin", set_b)
        for gone in ("Clinoferrosilite", "Cuproscheelite", "Pyrophanite-ecandrewsite", "Srilankite"):
            self.assertNotIn(gone, set_a)
        # Poitevinite and sanmartinite take the structure of the species from set B.
        self.assertEqual(set_a["Poitevinite"]["source_id"], "AMCSD:0005414")
        self.assertEqual(set_a["Sanmartinite"]["source_id"], "AMCSD:0006600")
        for moved in ("Poitevinite", "Sanmartinite"):
            self.assertNotIn(moved, set_b)
        self.assertIn(("[Rock Forming]", 105), sizes)
        # Pharmacosiderite and fluorphosphohedyphane take the natural mineral
        # of set B in place of a laboratory ion-exchanged form; topaz, whose
        # structures are both of deuterated OH-topaz, leaves the tables.
        self.assertEqual(set_a["Pharmacosiderite"]["source_id"], "AMCSD:0010644")
        self.assertEqual(set_a["Fluorphosphohedyphane"]["source_id"], "AMCSD:0018322")
        for gone in ("Becquerelite", "Topaz"):
            self.assertNotIn(gone, set_a)

    def test_records_whose_structure_is_another_member_or_a_misread_file(self):
        texts, _ = tables_as_they_stand()
        rows = list(tables.csv.DictReader(tables.io.StringIO(texts["structures.csv"])))
        set_a = {r["mineral"]: r for r in rows if r["set"] == "A"}
        set_b = set_b_rows(texts)
        top = {r["mineral"]: r for r in tables.csv.DictReader(tables.io.StringIO(texts["top3.csv"]))}
        # Kinichilite's only structure is Zn-dominant: zemannite's composition.
        self.assertNotIn("Kinichilite", set_a)
        self.assertIn("Zemannite", set_a)
        # Stistaite's set A was a copper-tin phase of the same find, and
        # tschermigite's a file whose sulfate oxygens read as osmium: both
        # take set B's structure, with a note that says why.
        self.assertEqual([top["Stistaite"][k] for k in ("source_id", "formula", "crystal_system")],
                         ["AMCSD:0015626", "SbSn", "trigonal"])
        self.assertEqual([top["Tschermigite"][k] for k in ("source_id", "formula", "d1")],
                         ["AMCSD:0019048", "AlH24NO20S2", "3.2713"])
        for name in ("Stistaite", "Tschermigite"):
            self.assertTrue(top[name]["note"], name)
            self.assertNotIn(name, set_b)
        # Tantalite-(Mn)'s set B, under either name, has Nb and Ta in equal
        # parts; mottramite's is a synthetic compound of another formula.
        self.assertNotIn("Tantalite-(Mn) (Manganotantalite)", set_b)
        self.assertNotIn("Mottramite", set_b)
        self.assertEqual(set_a["Tantalite-(Mn) (Manganotantalite)"]["source_id"], "AMCSD:0005131")

    @unittest.skipUnless(FIRST_SET.is_dir(), "the shared data's first set is not beside this clone")
    def test_first_set_structures_are_the_first_sets_own(self):
        shared_lines = tables.read_csv(FIRST_SET / "lines.csv")
        shared = {r["mineral"]: r for r in tables.read_csv(FIRST_SET / "structures.csv")}
        shared_top = {r["mineral"]: r for r in tables.read_csv(FIRST_SET / "top3.csv")}
        for row in tables.read_csv(tables.FIRST_SET_STRUCTURES):
            with self.subTest(mineral=row["mineral"]):
                name = row["mineral"]
                self.assertEqual((row["source_id"], row["citation"], row["conditions"], row["formula_source"]),
                                 (shared[name]["source_id"], shared[name]["reference"], shared[name]["conditions"],
                                  shared[name]["formula_sum"]))
                self.assertEqual((row["formula"], row["crystal_system"]),
                                 (shared_top[name]["formula"], shared_top[name]["crystal_system"]))
                self.assertEqual(row["file"], "first-set/" + shared[name]["file"])
                cif = " ".join((FIRST_SET / shared[name]["file"]).read_text(encoding="utf-8").split())
                self.assertIn(row["title"], cif)
                ours = [r for r in tables.read_csv(tables.FIRST_SET_LINES) if r["mineral"] == name]
                theirs = [r for r in shared_lines if r["mineral"] == name and r["source_id"] == row["source_id"]]
                self.assertEqual(ours, theirs)


class SpeciesTest(unittest.TestCase):
    """Rules 7 and 8: every record a species of the IMA list, holding the
    elements the species requires, or a decision that says why not."""

    def test_elements_an_ima_formula_requires(self):
        cases = [
            ("Ca(Mg,Fe)Si_2_O_6_", ["Ca", "Mg", "Si"]),                              # alternatives: the first
            ("(Na,Ca)(Mg,Fe^2+^)_3_Al_6_(BO_3_)_3_Si_6_O_18_(OH)_4_", ["Na", "Mg", "Al", "B", "Si"]),
            ("[(Ti,Mg),Fe]_2_O", ["Ti"]),                                            # nested lists, brackets
            ("KNa_2_Li[Pb(Pb,Sb)S]_4_", ["K", "Na", "Li", "Pb", "S"]),               # a group inside brackets
            ("([box],Na)Ca_2_(SiO_4_,PO_4_)", ["Ca", "Si"]),                         # a vacancy first: nothing
            ("Ca_12_Al_14_O_32_[[box]_4_Cl_2_]", ["Ca", "Al", "Cl"]),
            ("(OH,F)Al_2_SiO_4_", ["Al", "Si"]),                                     # H and O left aside
            ("(H_3_O,K)Fe^3+^_3_(SO_4_)_2_(OH)_6_", ["Fe", "S"]),
            ("K(UO_2_)AsO_4_\u00b73H_2_O", ["K", "U", "As"]),                          # water
            ("Fe^2+^Mn^2+^PO_4_F", ["Fe", "Mn", "P", "F"]),                         # charges
            ("(Y,REE,Ca)_3_(Na,Ca)_6_MnSi_8_Be_5_(O,F,OH)_34_", ["Y", "Na", "Mn", "Si", "Be"]),
            ("(REE,Ca)_2_Si_2_O_7_", ["Si"]),                                         # no element first
            ("Ni^2+^_1-x_Co^3+^_x_(OH)_2-x_(SO_4_)_x_\u00b7nH_2_O where [x\u22641/3; n\u2264(1-x)]", ["Ni", "Co", "S"]),
            ("NaZnNb_2_Ti[Si_2_O_7_]_2_O(OH,F)_3_(H_2_O)_4+x_, where (x < 1)", ["Na", "Zn", "Nb", "Ti", "Si"]),
            ("SiO_2_\u00b7n(CH_4_,C_2_H_6_,C_3_H_8_,C_4_H_10_); (n_max_ = 3/17)", ["Si", "C"]),
            ("D_2_O", []),
        ]
        for formula, required in cases:
            with self.subTest(formula=formula):
                self.assertEqual(tables.mineral_species.required_elements(formula), required)

    def test_the_species_a_name_names(self):
        species = tables.read_species()
        cases = [
            ("Quartz", "Quartz"),
            ("QUARTZ", "Quartz"),                          # letter case aside
            ("Baryte (Barite)", "Baryte"),                 # an old name in parentheses
            ("Bastnasite-(Ce)", "Bastnasite-(Ce)"),        # a suffix of the name itself
            ("Muscovite-2M1", "Muscovite"),                # a polytype suffix names its species
            ("Lizardite-1T", "Lizardite"),
            ("Halloysite-7A", "Halloysite-7A"),            # a suffix that is the list's own
            ("Magnesiohogbomite-2N2S", "Magnesiohogbomite-2N2S"),
            ("Chlorellestadite", None),                    # spelled otherwise
            ("Illite", None),                              # a series name
            ("Tantalaeschynite-(La)", None),
            ("Moissanite 3C", None),                       # a polytype written with a blank
        ]
        for name, expected in cases:
            with self.subTest(name=name):
                row = tables.mineral_species.species_named(name, species)
                self.assertEqual(row["name"] if row else None, expected)

    def test_a_name_or_formula_without_a_decision_is_refused(self):
        # Every decision that keeps a name of no species or a formula that
        # lacks a required element, and some that rename, move or drop a
        # record for rules 7 and 8.
        lacking = {"elements checked": "the set-A structure of %s (",
                   "set B elements checked": "the set-B structure of %s ("}
        cases, checked = [], 0
        for name, kind, _, _ in tables.read_decisions(README):
            if kind in tables.NAME_KINDS:
                cases.append((name, kind, name + ", whose name is no species of the IMA list"))
            elif kind in lacking:
                checked += 1
                with self.subTest(name=name, kind=kind):
                    with self.assertRaises(tables.Failure) as caught:
                        tables.build(without_row(README, name, kind))
                    self.assertRegex(str(caught.exception),
                                     re.escape(lacking[kind] % name) + r"[^\n]*, which lacks [^\n]* requires")
        self.assertGreaterEqual(len(cases), 9)
        self.assertGreaterEqual(checked, 20)
        cases += [
            ("Eugenite", "drop", "the set-A structure of Eugenite (AMCSD:0014123, Au0.8Hg0.2), which lacks Ag that "
                                 "Eugenite (Ag_11_Hg_2_) requires"),
            ("Pseudobrookite", "set B structure", "which lacks Fe that Pseudobrookite (Fe^3+^_2_TiO_5_) requires"),
            ("Osumilite", "drop",
             "the set-B structure of Osumilite (AMCSD:0006585, Al6BaMg2O30Si9), which lacks K, Fe"),
            ("Tantalaeschynite-(La)", "drop", "Tantalaeschynite-(La), whose name is no species of the IMA list"),
            ("Catapleite", "merge", "Catapleite, whose name is no species of the IMA list"),
            ("Tetraauricupride", "spelling", "Tetraauricupride, whose name is no species of the IMA list"),
            ("Abernathyite", "no set B", "the set-B structure of Abernathyite (AMCSD:0000131, AsH10NO9U), which "
                                         "lacks K"),
        ]
        expect_refused_without(self, cases)

    def test_a_name_or_formula_decision_that_does_not_fit_is_refused(self):
        cases = [
            ("| Quartz | elements checked | Quartz | holds Si |",
             "the set-A formula of Quartz holds every element its species requires and needs no 'elements checked' "
             "decision"),
            ("| Calcite | set B elements checked | Calcite | holds Ca and C |",
             "the set-B formula of Calcite holds every element its species requires and needs no 'set B elements "
             "checked' decision"),
            ("| Quartz | group name | Quartz | a species |",
             "Quartz is a species of the IMA list and needs no 'group name' decision"),
            ("| Quartz | after the list | Quartz | a species |",
             "Quartz is a species of the IMA list and needs no 'after the list' decision"),
            ("| Eugenite | elements checked | Eugenite | dropped |",
             "Eugenite has a 'elements checked' decision on a record that the tables do not hold"),
            ("| Argon | after the list | Argon | dropped |",
             "Argon has a 'after the list' decision on a record that the tables do not hold"),
            ("| Illite | after the list | Illite | a second decision |", "Illite is listed twice"),
        ]
        expect_refused_with(self, cases)
        # A group name kept for a species that is none of the list.
        readme = without_row(README, "Illite", "group name")
        expect_refused(self, with_row(readme, "| Illite | group name | Illite | no species |"),
                       "Illite keeps a group name for Illite, which is no species of the IMA list")

    def test_the_ima_list_is_the_one_its_citation_names(self):
        text = (tables.FOLDER / "README.md").read_text(encoding="utf-8")
        digest = hashlib.sha256(tables.IMA_SPECIES.read_bytes()).hexdigest()
        self.assertTrue("%s  ima_species.csv" % digest in text, "the README lists another SHA-256 than " + digest)
        self.assertEqual(len(tables.read_species()), 5090)


if __name__ == "__main__":
    unittest.main()
