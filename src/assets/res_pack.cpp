/*
 * Keeps all members in one map, where the prefix on embedded files lets a constant and a file
 * share a plain name.
 */
#include "assets/res_pack.h"

namespace apsis {
namespace {

std::string embeddedMemberName(std::string_view name) {
    return std::string("ASSET_").append(name);
}

}  // namespace

void ResPack::addEmbedded(std::string_view name, EmbeddedAsset asset) {
    add(embeddedMemberName(name), std::move(asset));
}

ResPack::Member* ResPack::find(std::string_view name) {
    // Cut at the first dot, so "a.b.png" gives "a"; a name that begins with a dot is kept whole.
    const std::string_view stem = name.starts_with('.') ? name : name.substr(0, name.find('.'));
    auto found = members_.find(name);
    if (found == members_.end()) found = members_.find(stem);
    if (found == members_.end()) found = members_.find(embeddedMemberName(stem));
    return found == members_.end() ? nullptr : &found->second;
}

}  // namespace apsis
