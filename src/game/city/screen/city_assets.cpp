// The pictures that the login preloads for the city and its neighbours, packed into one atlas.
#include "assets/asset_man.h"
#include "data/game_db.h"
#include "game/battle/current_battle.h"
#include "game/city/main_city.h"
#include "game/city/room.h"
#include "game/city/screen/support.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr char kHubAtlas[] = "solatlas";
// The blocks of battlefields are large, and the hub never shows them.
constexpr char kBlockAtlas[] = "blockatlas";

// Maps each picture's address to its atlas. `addPicture` fills it and `mainui_atlass_map` hands it
// out by reference, so it is complete only after `addTutrAssets` has run.
PreloadOptions hub_atlas_map;

// What to load for one item type: `icon` asks for the entry's icon, and `parts` are keys into its
// `cl_urls`.
struct CataloguePictures {
    int type;
    bool icon;
    std::vector<const char*> parts;
};

const CataloguePictures kCataloguePictures[] = {
    {Constants::ARTKTYPE_CAPSL, true, {"body", "legs"}},
    {Constants::ARTKTYPE_OMBELEMS, true, {}},
    {Constants::ARTKTYPE_CAPWEAP, false, {"body"}},
    {Constants::ARTKTYPE_MEHANS, false, {"body"}},
};

// Keeps the list and the atlas map in step. An address added twice is listed twice, and its last
// atlas counts.
void addPicture(std::vector<std::string>& list, const std::string& address, const char* atlas = kHubAtlas) {
    if (address.empty()) return;
    list.push_back(address);
    hub_atlas_map.image_atlas[address] = atlas;
}

void addBackdrops(std::vector<std::string>& list) {
    for (const char* parameter : {"_bg_buildstomg_url", "_bg_pbem_items_url"}) {
        for (const Value& address : GameDBv3::getUserGameParamA(nullptr, parameter).items())
            addPicture(list, address.textOr());
    }
    const Value station = GameDBv3::getUserGameParamA(nullptr, "_bg_stationomg_url");
    // The first element is the common beginning of the others: "a/", "x", "y" gives "a/x" and
    // "a/y". A list of one element or none adds nothing.
    for (std::size_t part = 1; part < station.size(); ++part)
        addPicture(list, station[0].textOr() + station[part].textOr());
}

void addBattleEffects(std::vector<std::string>& list) {
    for (const auto& [name, value] : CurrentBattle::btui_eurls.entries()) {
        const std::string address = value.textOr();
        if (zunAssetMan::assetUrlIsImage(address)) {
            addPicture(list, address, name.starts_with("blk:") ? kBlockAtlas : kHubAtlas);
        } else {
            // What is not an image is loaded too, but has no place in an atlas.
            list.push_back(address);
        }
    }
}

void addCatalogue(std::vector<std::string>& list) {
    for (const CataloguePictures& wanted : kCataloguePictures) {
        for (const TArtikul* entry : TArtikul::getArtikulsByType(wanted.type)) {
            if (wanted.icon) addPicture(list, entry->icon_url);
            // An entry may lack a part; `addPicture` drops an address that comes out empty.
            for (const char* part : wanted.parts) addPicture(list, entry->cl_urls[part].textOr());
        }
    }
}

}  // namespace

std::vector<std::string> MainCity::stateAssetsList(TransitionParams& params) {
    return nothingToPreload(params);
}

// Only the first call in the process adds anything; later ones leave the list as it was.
void MainCity::addTutrAssets(std::vector<std::string>& list) {
    if (!firstTimeInProcess("__mainui_prelassets")) return;
    // Must precede `addBattleEffects`, which reads this record.
    CurrentBattle::btui_eurls = GameDBv3::getUserGameParam(nullptr, "battle_effects_ui", Value::record());
    addBackdrops(list);
    addBattleEffects(list);
    addCatalogue(list);
}

const PreloadOptions& MainCity::mainui_atlass_map() {
    return hub_atlas_map;
}

}  // namespace apsis
