// A resource pack: constants and layout tables under their plain names, and embedded files under "ASSET_"
// followed by theirs.
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "assets/embedded_asset.h"
#include "base/geometry.h"
#include "base/value.h"

namespace apsis {

// Writes one screen class's values over a layout table.
template <class Table>
using TableOverlay = void (*)(Table&);

class ResPack {
public:
    // The `std::any` is a layout table or a `TableOverlay` of one.
    using Member = std::variant<Value, Point, EmbeddedAsset, std::any>;

    void addConstant(std::string name, Value value) { add(std::move(name), std::move(value)); }
    void addPoint(std::string name, Point point) { add(std::move(name), point); }
    void addEmbedded(std::string_view name, EmbeddedAsset asset);

    template <class Table>
    void addTable(std::string name) {
        add(std::move(name), std::any(Table{}));
    }

    template <class Table>
    void addOverlay(std::string name, TableOverlay<Table> overlay) {
        add(std::move(name), std::any(overlay));
    }

    // Tries the whole name, then the name without its extension, then that after "ASSET_".
    [[nodiscard]] Member* find(std::string_view name);

private:
    template <class T>
    void add(std::string name, T member) {
        members_.insert_or_assign(std::move(name), Member(std::in_place_type<T>, std::move(member)));
    }

    std::map<std::string, Member, std::less<>> members_;
};

}  // namespace apsis
