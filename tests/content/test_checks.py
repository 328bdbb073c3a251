"""The checks are guesses over source text, so each must be seen to catch its fault and to let sound content by."""

import unittest

import checks
import promises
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

    def test_typography(self):
        sound = ["«В\u00a0бой!»", "в\u00a0«Ангар»", "Жми\u00a0— и\u00a0всё", "«Ты тут»", "Rock a hat", "в\u00a0%(time)"]
        faulty = ["«В бой!»", "Жми — всё", "Вот и всё", "С %(lvl)-го уровня", '"Камни"']
        game = Inventory(texts={text: (text, "") for text in sound + faulty})
        self.assertEqual(names(checks.typography(game)), faulty)
        # The help browser breaks lines at every space, a no-break one too.
        game = Inventory(documents=[("«В бой!» и в ангар", checks.HELP + "welcome.html:3")])
        self.assertEqual(names(checks.typography(game)), [])

    def test_catalogue(self):
        guns = {"pistol": -1, "jumper": -1, "bumper": 3, "granat": 3, "health": 100}
        sellable = {"profiles": {"sell": {}}}
        game = Inventory(
            catalogue={
                1: {"type": 4, "profiles": {"use": {}}},
                2: {"type": 4, "profiles": {"buy": {}}},
                3: {"type": 2, "flags": "cl_capcla1", "ability": guns, **sellable},
                4: {"type": 2, "flags": "cl_capcla2", "ability": guns, **sellable},
            },
            parameters=[(("battle_effects_ui", f"{gun}:weap_icon_url"), "", "") for gun in guns if gun != "health"]
            + [(("srv_start", "mreal"), 9, ""), (("penalize_limits",), 8, ""), (("penalize_limits",), 70, "")],
        )
        self.assertEqual(names(promises.catalogue(game)), [2, 4, "srv_start.mreal"])

    def test_a_gap_in_a_family_and_an_unused_block(self):
        game = Inventory(
            assets={"corpwr_pl1", "corpwr_pl3"},
            texts={"TUTORIAL.A": ("<page style='wide'><inline method='SELF_CORP'></page>", "")},
        )
        self.assertEqual([name for name in names(promises.families(game)) if "corpwr" in name], ["corpwr_pl2"])
        unused = names(promises.tutorials(game))
        self.assertIn("style='comix'", unused)
        self.assertNotIn("method='SELF_CORP'", unused)
