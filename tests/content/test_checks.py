"""The checks are guesses over source text, so each must be seen to catch its fault and to let sound content by."""

import unittest

import checks
from inventory import Inventory, literals_of


def names(faults):
    return [name for _, name, _ in faults]


class Checks(unittest.TestCase):
    def test_names_in_code(self):
        code = """
            _l("LABEL.A"); _l("LABEL.GONE"); _lh("LABEL.A:vk"); _l("LABEL.CORP" + n); _l("LABEL.NONE" + n);
            _("OKAY"); hasText("LABEL.MAYBE");  // "LABEL.COMMENT"
            char quote = '"'; wrapAround("lamp"); wrapAround("torch"); style = "btdef_gone";
            wrapAround(fmt::format("corplogo{}m", n)); style = "box_cs30_t30#550.100";
            load("/a/b.png"); load("/a/gone.png"); load(folder + "/c.png");
        """
        game = Inventory(
            assets={"lamp", "corplogo1m", "box_cs30_t30"},
            remote={"/a/b.png"},
            texts={"LABEL.A": ("", ""), "LABEL.CORP1": ("", "")},
            literals=list(literals_of(code, "a.cpp")),
        )
        self.assertEqual(names(checks.strings(game)), ["LABEL.GONE", "LABEL.NONE", "OKAY"])
        self.assertEqual(names(checks.pictures(game)), ["torch", "btdef_gone"])
        self.assertEqual(list(checks.addresses(game)), [("a.cpp:6", "/a/gone.png", "is not served")])

    def test_item_references(self):
        parameters = [("prize", "3x5|buy"), ("prize", "5|sell"), ("cl_upgrade_idd", "6"), ("level", 7)]
        game = Inventory(
            catalogue={5: {"profiles": {"buy": {}}}},
            parameters=[((key,), value, "") for key, value in parameters],
            texts={"A": ("<inline artk='8'> <inline artk='%(id)'>", "")},
        )
        self.assertEqual(names(checks.items(game)), ["8", "5|sell", "6"])

    def test_markup(self):
        sound = ["%(.n? 1[%(#0)] or[<b>b</b>])", "%(#LABEL.%(id))", "<page x='1'>a (b)</page>"]
        faulty = [
            "%(n",
            "%(.n? 1[a (b)])",
            "%(.n?1[a])",
            "%(.n? 1[a)",
            "%(#GONE)",
            "<b>a",
            "<inline respic='a>",
            "<inline method='GONE'>",
            "\u2603",
        ]
        game = Inventory(
            texts={str(index): (text, "") for index, text in enumerate(sound + faulty)},
            glyphs=set(map(chr, range(128))),
        )
        self.assertEqual([game.texts[key][0] for key in names(checks.markup(game))], faulty)
