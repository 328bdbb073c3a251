/*
 * Resolves a name against one process-wide list of packs. The typed getters go through `getAsset`
 * and then take only the kind they want, so a member of another kind gives the same answer as an
 * absent one. Nothing is found until packs have been added with `addRespack`.
 */
#include "assets/asset_packs.h"

#include <list>

namespace apsis {
namespace {

// A list, because callers keep pointers to members while later packs are added.
std::list<ResPack> class_respacks;

// Points, embedded files and tables count as present whatever they hold. With a stored 0,
// `assetInt(name, 5)` gives 5, unless a later pack has a usable member of that name.
bool countsAsMissing(const ResPack::Member& member) {
    const Value* constant = std::get_if<Value>(&member);
    return constant && !constant->truthy();
}

template <class T>
T* findMember(std::string_view name) {
    // `get_if` accepts null, so a name that was not found needs no check. The first usable member
    // decides, even if a later pack has one of the wanted kind.
    return std::get_if<T>(AssetPacks::getAsset(name));
}

}  // namespace

void AssetPacks::addRespack(ResPack pack) {
    class_respacks.push_back(std::move(pack));
}

void AssetPacks::dropRespacks() {
    // Destroys the members, so pointers from earlier lookups dangle afterwards.
    class_respacks.clear();
}

ResPack::Member* AssetPacks::getAsset(std::string_view name) {
    for (ResPack& pack : class_respacks) {
        ResPack::Member* member = getClassAsset(pack, name);
        if (member && !countsAsMissing(*member)) return member;
    }
    return nullptr;
}

int AssetPacks::assetInt(std::string_view name, int def) {
    const Value* constant = findMember<Value>(name);
    return constant ? constant->toInt() : def;
}

std::string AssetPacks::assetStr(std::string_view name, std::string_view def) {
    const Value* constant = findMember<Value>(name);
    return constant ? constant->toText() : std::string(def);
}

Value AssetPacks::assetObj(std::string_view name, Value def) {
    const Value* constant = findMember<Value>(name);
    return constant ? *constant : def;
}

Value AssetPacks::assetArray(std::string_view name) {
    const Value constant = assetObj(name);
    return constant.isList() ? constant : Value();
}

std::optional<Point> AssetPacks::assetPoint(std::string_view name) {
    const Point* point = findMember<Point>(name);
    return point ? std::optional(*point) : std::nullopt;
}

const EmbeddedAsset* AssetPacks::assetClass(std::string_view name) {
    return findMember<EmbeddedAsset>(name);
}

std::optional<std::string> AssetPacks::assetByteArray(std::string_view name) {
    const EmbeddedAsset* asset = assetClass(name);
    // A file that is registered but unreadable gives empty text here, not `nullopt`.
    return asset ? std::optional(asset->bytes()) : std::nullopt;
}

Ref<Bitmap> AssetPacks::assetBitmap(std::string_view name) {
    const EmbeddedAsset* asset = assetClass(name);
    return asset && asset->isPicture() ? asset->picture() : nullptr;
}

std::any* AssetPacks::findTable(std::string_view name) {
    return findMember<std::any>(name);
}

}  // namespace apsis
