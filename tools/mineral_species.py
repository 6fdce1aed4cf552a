"""The IMA list of mineral species as the mineral tables check it: the
species a record's name names (rule 7 of data/minerals/README.md) and the
elements that a species' ideal formula requires of a sample (rule 8).
Python 3 standard library only."""

import re

# A polytype suffix ("-3T", "-4H", "-2M1", "-1Tc") names the species it is a
# polytype of (rule 7).
POLYTYPE_SUFFIX = re.compile(r"-\d+[A-Z][A-Za-z\d]*$")
ELEMENTS = frozenset(
    "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr Rb Sr Y Zr "
    "Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir "
    "Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu D".split())
# What rule 8 leaves aside: hydrogen, oxygen and deuterium.
NOT_REQUIRED = frozenset(("H", "O", "D"))


def required_elements(ima_formula):
    """The elements that the IMA list's ideal formula of a species requires of
    a sample (rule 8), in the order the formula gives them: every element
    outside a list of alternatives "(A,B,...)" and, of each such list, its
    first element, square brackets read as parentheses.  H, O and D,
    vacancies ("[box]"), charges ("^3+^"), subscripts ("_2_"), the
    rare-earth placeholder "REE" and what follows " where " are left aside.
    """
    text = ima_formula.split(" where ")[0].replace("[box]", "")
    text = re.sub(r"_[^_]*_", "", re.sub(r"\^[^^]*\^", "", text))
    text = re.sub(r"[HL]?REE", "", text).translate(str.maketrans("[]{}", "()()"))
    tokens = re.findall(r"[A-Z][a-z]?|[(),]", text)
    pos = 0

    def stretch():
        """(required, first) of the tokens up to the next "," or ")"."""
        nonlocal pos
        required, first = [], None
        while pos < len(tokens) and tokens[pos] not in ",)":
            token = tokens[pos]
            pos += 1
            if token == "(":
                alternatives = [stretch()]
                while pos < len(tokens) and tokens[pos] == ",":
                    pos += 1
                    alternatives.append(stretch())
                pos += 1   # the closing parenthesis
                if len(alternatives) == 1:
                    needed, named = alternatives[0]
                else:
                    named = alternatives[0][1]
                    needed = [named] if named else []
            else:
                needed, named = [token], token
            required += needed
            first = first or named
        return required, first

    required = []
    while pos < len(tokens):
        required += stretch()[0]
        pos += 1   # a stray "," or ")" at the top
    return [e for i, e in enumerate(required)
            if e in ELEMENTS and e not in NOT_REQUIRED and e not in required[:i]]


def formula_elements(formula):
    """The elements of a record's formula ("C2HNaO7Pb2")."""
    return set(re.findall(r"[A-Z][a-z]?", formula))


def species_named(name, species):
    """The IMA list's row of the species that a record's name names, or None:
    the name before an old name in parentheses, letter case aside, a polytype
    suffix naming its species (rule 7)."""
    name = name.split(" (")[0]
    row = species.get(name.lower())
    if row is None and POLYTYPE_SUFFIX.search(name):
        row = species.get(POLYTYPE_SUFFIX.sub("", name).lower())
    return row


def elements_lacking(formula, row):
    """The elements that the species of `row` requires and `formula` lacks."""
    have = formula_elements(formula)
    return [e for e in required_elements(row["ima_formula"]) if e not in have]

