/*
 * Checks what is put together from catalogue items: a capsule's summed abilities, and the pictures
 * of capsules, pilots and moods. Each test logs in first and then takes its items from the
 * catalogue by number. Faces are compared as text, by listing the picture names of the whole node
 * tree, so two faces are equal when they show the same pictures in the same order. Where the
 * pictures stand is left to the sheet that the last test draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/artikul.h"
#include "game/battle/battle_item_player.h"
#include "scene/scene.h"
#include "support/game_driver.h"

namespace apsis {
namespace {

using Builders = BattleItemPlayer;

// The names of all pictures under a node, in drawing order.
std::string picturesOf(Node& node) {
    // A node's own name comes before those of its children, as a parent is drawn beneath them.
    // Position, scale and colour do not show in the result.
    std::string names = nameOf(node) + " ";
    for (const Ref<Node>& child : node.children()) names += picturesOf(*child);
    return names;
}

TEST(Builders, AbilitiesAddUpWhatIsFitted) {
    GameDriver game({.player = veteran({.items = {"251|loot_zp", "402", "300|buy"}})});
    game.logIn();
    const CapsuleAbilities fitted = Builders::getCapsuleAbils(&game.user(), 204);
    // Read after the sum was made. Had the sum been written into the catalogue's shared record,
    // the item's own values would already hold the additions and the checks below would fail.
    const Value own = TArtikul::getArtikulById(204)->ability;
    EXPECT_EQ(fitted.abils["health"].toInt(), own["health"].toInt() + 25);
    EXPECT_EQ(fitted.abils["uvor"].toInt(), own["uvor"].toInt() + 3);
    EXPECT_EQ(fitted.abils["shrapnel"], Value(3));
    // The capsule has no such ability itself, so the 3 above comes entirely from what is fitted.
    EXPECT_TRUE(own["shrapnel"].isMissing());

    // Without a picture to draw on, the call still gives the weapon's name.
    EXPECT_EQ(Builders::addCapUIWeapon(TArtikul::getArtikulById(202), nullptr), "zemledir");
    EXPECT_EQ(Builders::addCapUIWeapon(TArtikul::getArtikulById(402), nullptr), "pistol");
}

// Pilots who fly with the same mechanic, as every newcomer does, once all wore the mechanic's face.
TEST(Builders, EveryPilotHasAFaceOfTheirOwnWithEveryMechanic) {
    GameDriver game({.player = veteran()});
    game.logIn();
    // The capsule is the same each time, so a difference can come only from the mechanic or the
    // owner.
    const auto faceOf = [](int mechanic, const std::string& owner) {
        return picturesOf(*Builders::constructVeskUI(TArtikul::getArtikulById(200),
                                                     TArtikul::getArtikulById(mechanic), owner));
    };
    for (const int mechanic : {250, 251, 252, 253}) {
        std::set<std::string> faces;
        for (const char* owner : {"Кира", "Тим", "pilot01", "pilot02", "pilot03", "pilot04"})
            faces.insert(faceOf(mechanic, owner));
        // Six owners and five faces: one chance match is allowed, but a mechanic whose face covers
        // the owner's would leave a single one.
        EXPECT_GE(faces.size(), 5u) << mechanic;
        // The same mechanic and owner have to give the same face again, or a pilot would change
        // looks between two screens.
        EXPECT_EQ(faceOf(mechanic, "Кира"), faceOf(mechanic, "Кира"));
    }
}

TEST(Builders, AFaceBelongsToItsOwnerAndReturnsFromEveryMood) {
    GameDriver game({.player = veteran()});
    game.logIn();
    const auto faceOf = [](int capsule, const std::string& owner, FaceAtlas* atlas = nullptr) {
        return Builders::constructVeskUI(TArtikul::getArtikulById(capsule), TArtikul::getArtikulById(250),
                                         owner, {.atlas = atlas});
    };
    const auto face = faceOf(200, "Кира");
    const std::string base = picturesOf(*face);
    EXPECT_EQ(picturesOf(*faceOf(200, "Кира")), base);
    EXPECT_NE(picturesOf(*faceOf(200, "Тим")), base);

    FaceAtlas atlas{.meh_atlas_key = "faces"};
    // Given an atlas, the builder returns no sprite and enters the pictures into the atlas
    // instead, as the last two checks show.
    EXPECT_FALSE(faceOf(200, "Кира", &atlas));
    for (const std::string_view mood : Builders::vesk_moodtypes) {
        Builders::switchVeskUIMood(face, std::string(mood));
        EXPECT_NE(picturesOf(*face), base) << mood;
        // An unknown mood takes the face back to its base. Doing this after each mood shows that
        // none of them leaves a picture behind for the next.
        Builders::switchVeskUIMood(face, "no such mood");
        EXPECT_EQ(picturesOf(*face), base) << mood;
    }
    EXPECT_TRUE(atlas.atlas_reslist.at(0).starts_with("/capsules/swift-suit.png"));
    EXPECT_GT(atlas.atlas_mapper.size(), Builders::vesk_moodslots.size() + Builders::vesk_moodtypes.size());
}

TEST(Builders, DrawEveryCapsuleWithItsPilot) {
    GameDriver game({.player = veteran()});
    game.logIn();
    const auto sheet = UISprite::wrapAround("space_bg");
    scene().stage().addChild(sheet);
    // Puts a sprite on the sheet and hands it back, so that a caller can go on changing it.
    // Columns are 160 pixels apart: the first stands at 110, the eighth at 1230.
    const auto place = [&](const Ref<UISprite>& sprite, int column, double y) {
        sprite->setPosition(110 + 160 * column, y);
        sheet->addChild(sprite);
        return sprite;
    };
    for (int i = 0; i < 8; ++i) {
        const TArtikul* capsule = TArtikul::getArtikulById(200 + i);
        // Item 0 does not exist and gives null, which stands for no camouflage. Each capsule is
        // therefore drawn twice, bare in the upper row and covered in the one below.
        for (const TArtikul* camouflage :
             {TArtikul::getArtikulById(0), TArtikul::getArtikulById(400 + i % 6)}) {
            // The remainders spread eight capsules over four mechanics and six camouflages, so
            // that each of those appears at least once.
            const auto picture = Builders::constructCapUI(
                200 + i, true, Builders::getDriverUi("", 250 + i % 4), true, camouflage);
            picture.addTo(*place(UISprite::create(), i, camouflage ? 260 : 110));
            Builders::addCapUIWeapon(capsule, picture.body, {}, -0.4);
            // A camouflage hides the capsule's own body only if it has an entry for flags. Without
            // one it lies over a body that still shows.
            EXPECT_EQ(picture.showsOwnBody(), !camouflage || camouflage->cl_urls["flags"].isNil());
        }
        const auto face = place(
            Builders::constructVeskUI(capsule, TArtikul::getArtikulById(250), std::to_string(i)), i, 450);
        // The first six faces show one mood each, and the last two keep their base.
        if (i < 6) Builders::switchVeskUIMood(face, std::string(Builders::vesk_moodtypes[i]));
        place(Builders::getCapsuleSkills(capsule, capsule->ability, 140), i, 600)->moveBy(-65, 0);
    }
    game.picture("capsules_and_pilots");
    EXPECT_TRUE(game.sees(byText("05%")));
}

}  // namespace
}  // namespace apsis
