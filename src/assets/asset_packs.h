// Lookup by name across the resource packs. Packs are searched in the order of their registration, and a
// constant that is 0, false or empty text counts as missing in its pack.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "assets/res_pack.h"

namespace apsis {

class AssetPacks {
public:
    // The game's own are in "assets/game_packs.h".
    static void addRespack(ResPack pack);

    static ResPack::Member* getAsset(std::string_view name);
    static ResPack::Member* getClassAsset(ResPack& pack, std::string_view name) { return pack.find(name); }

    static int assetInt(std::string_view name, int def = 0);
    static std::string assetStr(std::string_view name, std::string_view def = {});
    static Value assetObj(std::string_view name, Value def = {});
    static Value assetArray(std::string_view name);
    static std::optional<Point> assetPoint(std::string_view name);

    // An embedded file (a sound, a particle configuration), or null. It lives as long as the packs do.
    static const EmbeddedAsset* assetClass(std::string_view name);
    static std::optional<std::string> assetByteArray(std::string_view name);
    // A freshly decoded embedded picture, or null. Regions of atlases exist only as textures.
    static Ref<Bitmap> assetBitmap(std::string_view name);
    static Ref<Bitmap> getBitmap(std::string_view name) { return assetBitmap(name); }

    // The pack's own table, shared by every caller, with the overlay written into it. A table of defaults
    // stands in when no pack has the name. Screens use the shorthands of "assets/layout.h".
    template <class Table>
    static Table& assetConst(std::string_view name, std::string_view overlay_name = {}) {
        static Table stand_in;
        Table* table = std::any_cast<Table>(findTable(name));
        if (!table) table = &stand_in;
        if (auto* overlay = std::any_cast<TableOverlay<Table>>(findTable(overlay_name))) (*overlay)(*table);
        return *table;
    }

protected:
    static void dropRespacks();

private:
    static std::any* findTable(std::string_view name);
};

}  // namespace apsis
