#!/usr/bin/env python3
"""tools/make_mineral_tables.py against the rules of data/minerals/README.md:
no structure of either set measured away from room conditions without a
decision, and the decisions of set B as the tables hold them.

    python3 tests/minerals/make_mineral_tables_test.py
"""

import functools
import importlib.util
import pathlib
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
found = importlib.util.spec_from_file_location("make_mineral_tables", ROOT / "tools" / "make_mineral_tables.py")
tables = importlib.util.module_from_spec(found)
found.loader.exec_module(tables)
# The source files are read once for all cases.
tables.read_csv = functools.lru_cache(maxsize=None)(tables.read_csv)
tables.read_lines = functools.lru_cache(maxsize=None)(tables.read_lines)

README = tables.README.read_text(encoding="utf-8")


def without_row(readme, name, kind):
    row = next(line for line in readme.splitlines(keepends=True) if line.startswith("| %s | %s |" % (name, kind)))
    return readme.replace(row, "")


def with_row(readme, row):
    anchor = "<!-- end of decisions -->"
    return readme.replace(anchor, row + "\n" + anchor)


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
        ]
        for why, title, expected in cases:
            with self.subTest(why=why, title=title):
                self.assertEqual(tables.non_ambient({"why_chosen": "best of 2: " + why, "title": title}), expected)


class DecisionsTest(unittest.TestCase):
    def test_tables_as_they_stand_hold_no_undecided_non_ambient_structure(self):
        texts, sizes = tables.build(README)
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
        self.assertIn(("[xray]", 678), sizes)

    def test_a_non_ambient_structure_without_a_decision_is_refused(self):
        cases = [
            ("Tridymite", "no set B", "Tridymite (AMCSD:0008552), which is non-ambient (T=150 C)"),
            ("Cuproiridsite", "no set B", "Cuproiridsite (AMCSD:0014172), which is non-ambient (T=10 K)"),
            ("Bertrandite", "no set B", "Bertrandite (AMCSD:0007376), which is non-ambient (P=23 kbar)"),
            ("Acetamide", "no set B", "Acetamide (AMCSD:0019020), which is non-ambient (T=23 K)"),
            ("Tuite", "set B kept", "Tuite (AMCSD:0020245), which is non-ambient (its title names"),
            ("Parasibirskite", "set B from", "Parasibirskite (AMCSD:0018465), which is non-ambient (T=173 K)"),
            ("Kaolinite", "keep", "Kaolinite, whose only structures are non-ambient (T=1.5 K)"),
        ]
        for name, kind, message in cases:
            with self.subTest(name=name):
                with self.assertRaises(tables.Failure) as caught:
                    tables.build(without_row(README, name, kind))
                self.assertIn(message, str(caught.exception))

    def test_a_set_b_decision_that_does_not_fit_is_refused(self):
        cases = [
            ("| Quartz | set B kept | Quartz | an ambient structure |", "Quartz is ambient and needs no decision"),
            ("| Calcite | set B from | Aragonite | another mineral |", "which is not another name of its record"),
            ("| Calcite | set B from | Unobtainite | not in the source |", "which the source lacks"),
            ("| Tridymite | set B kept | Tridymite | a second decision |", "Tridymite is listed twice"),
            ("| Kaolinite | no set B | Kaolinite | set A only |", "Kaolinite has no set-B record"),
        ]
        for row, message in cases:
            with self.subTest(row=row):
                with self.assertRaises(tables.Failure) as caught:
                    tables.build(with_row(README, row))
                self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
