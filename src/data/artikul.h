// The item catalogue: one `TArtikul` for each kind of item, built from the game configuration.
// Entries live as long as the process, so a plain pointer to one may be kept.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/value.h"
#include "data/artifact.h"
#include "data/item_reference.h"
#include "data/price_profile.h"

namespace apsis {

// A catalogue entry and, where a player's items were searched, the owned item.
struct ItemSlot {
    TArtikul* artk = nullptr;
    Ref<TArtifact> artf;
};

// A reference resolved against the catalogue. `count` includes the profile's `cnt`.
struct ParsedIdd : ItemReference {
    std::string idd;  // the reference after the penalty replacement: the text to send to the server
    int artikul_id = 0;
    TArtikul* artikul = nullptr;
    // Scaled by `mul`. None when the entry has no such profile and no default; blank without an entry.
    std::optional<PriceProfile> profile;

    bool isTappable() const { return artikul && profile; }
};

class TArtikul final : public Object {
public:
    using Catalogue = std::map<int, Ref<TArtikul>>;
    using List = std::vector<TArtikul*>;

    // Whole references that `parseIdd` replaces with others. The login sets it for a penalized player.
    static inline Value ARTIKUL_MODIFIERS;

    // `order_position` counts from 1 in the configuration's display order; 0 sorts ahead of all listed.
    static Ref<TArtikul> fromRecord(const Value& record, int order_position = 0);

    static void artReestrAdd(int key, Ref<TArtikul> entry);
    static TArtikul* artReestrGet(int key);
    static const Catalogue& getAllArtikuls();

    // Null for an unknown id, which is logged unless it is 0 or less.
    static TArtikul* getArtikulById(int id);
    static TArtikul* getArtikulByIdd(std::string_view idd);

    // Every search gives its entries in ascending order of id.
    static List getArtikulsByType(int type);
    static List getArtikulsByUniqness(std::string_view group);
    static List getArtikulsByCondition(const std::function<bool(const TArtikul&)>& condition);
    // The entries that `matches` the condition object.
    static std::vector<ItemSlot> getArtikulsByDsq(const Value& condition);
    static TArtikul* getArtikulByDsq(const Value& condition);

    static void sortBy_order(List& list);
    static void sortByArtikulId(List& list);

    static std::string makeIdd(int id, std::string_view profile = {}, double mul = 1, int count = 1);
    static ItemReference splitIdd(std::string_view idd) { return ItemReference::split(idd); }
    static ParsedIdd parseIdd(std::string_view idd);

    std::optional<PriceProfile> getProfile(std::string_view name = {}, double mul = 1,
                                           bool allowDefault = true) const;
    std::optional<PriceProfile> getProfileRaw(std::string_view name, double mul = 1) const {
        return getProfile(name, mul, false);
    }

    // A substring test: "notstackable" has the flag "stackable".
    bool hasFlag(std::string_view word) const { return flags.find(word) != std::string::npos; }

    // Whether {type, style, id, flags} of this entry passes all clauses of a condition object.
    bool matches(const Value& condition) const;

    // The entry as a value that conditions and text macros read by field name.
    Value toValue() { return Ref<TArtikul>(this); }
    Value getField(std::string_view name) const override;

    int artikul_id = 0;
    int artikul_type = 0;  // one of `Constants::ARTKTYPE_`
    int artikul_style = 0;
    std::string title;
    std::string description;
    std::string description2;
    std::string icon_url;
    std::vector<std::string> visuals;  // pictures that an owned item chooses from
    std::string sort_order;            // the display order, compared as text
    std::string uniqness_group;
    int gender = 0;  // 0 for any
    int race = 0;    // 0 for any
    int slot_id = 0;
    int max_count = -1;  // copies that one player may own; -1 for any number
    int level_min = 0;
    Value enabled_if;  // a condition object
    Value ability = Value::record();
    Value skills = Value::list();

    Value action = Value::list();  // the client action: [type, parameter]
    std::string action_type = "unk";
    Value action_param = 0;

    std::string flags;
    bool isEnabled = true;
    bool isHidden = false;  // the shop does not list it
    bool isStackable = false;
    bool is_vip = false;
    bool is_medal = false;
    bool is_lvlupw = false;

    std::vector<PriceProfile> artikul_profiles;
    std::optional<PriceProfile> artikul_profile_def;

    // What only the screens need; `GameServer::onArtikulUnpacked` fills these.
    Value cl_urls;                        // pictures of capsules and parts: "body", "legs" ...
    Value cl_access_req = Value::list();  // [catalogue id, count] pairs to own before the shop lists it
    double cl_hlock = 0;                  // hours for which a purchase locks the item
    Value cl_plock;                       // [profile, purchases] pairs: the price steps
    std::string cl_upgrade_idd;           // the reference that upgrades a mechanic
    std::string cl_quest_weap;            // suffix of a weapon's quest events

    Value anydata = Value::record();  // free for other folders
};

}  // namespace apsis
