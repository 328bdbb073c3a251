// A player's saved progress: the free record of props that the server keeps, the props of owned items, energy
// and experience. The current player's changes take effect at once and leave with the next
// `Core::sendChanges`; changes to anyone else stay local. Part of `GameDBv3`.
//
// A null `user` is the current player throughout.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

class TArtifact;
class TUser;

class ServerProps {
public:
    // An item's props are saved as the player's prop of this name and the artifact id.
    static constexpr char ARTF_SRV_FIELD[] = "af.";
    // The record of the day's counters, which starts afresh each day.
    static constexpr char DAILY_SRV_FIELD[] = "server_daily";

    // The live record of props; null without a player.
    static Value getUserServerData(const TUser* user = nullptr);

    // The typed getters give `def` for null, NaN, an empty text and an empty list. Lists and records are the
    // stored ones: after changing one, set it again, or the change is not saved. A default is not stored.
    static Value getUserSrvProp(const TUser* user, std::string_view propname);
    static int getUserSrvPropI(const TUser* user, std::string_view propname, int def = 0);
    static double getUserSrvPropN(const TUser* user, std::string_view propname, double def = 0);
    static std::string getUserSrvPropS(const TUser* user, std::string_view propname,
                                       std::string_view def = {});
    // Always a list, unless `def` is something else.
    static Value getUserSrvPropA(const TUser* user, std::string_view propname, const Value& def = {});
    static Value getUserSrvPropO(const TUser* user, std::string_view propname, const Value& def = nullptr);

    // Null deletes. A number or text equal to the stored value is no change; anything else is one.
    static void setUserSrvProp(TUser* user, std::string_view propname, const Value& val);
    static void setUserSrvPropI(TUser* user, std::string_view propname, int val);
    static void setUserSrvPropN(TUser* user, std::string_view propname, double val);
    static void setUserSrvPropS(TUser* user, std::string_view propname, std::string_view val);
    static void setUserSrvPropA(TUser* user, std::string_view propname, const Value& val);
    static void setUserSrvPropO(TUser* user, std::string_view propname, const Value& val);
    // Changes the local copy only, and tells whether it did.
    static bool setUserSrvPropRaw(TUser* user, std::string_view propname, const Value& val);
    static void incUserSrvProp(TUser* user, std::string_view propname, double diff_val);
    // Sets the prop if it is absent, and tells whether it was.
    static bool defUserSrvProp(TUser* user, std::string_view propname, const Value& val);

    // A counter of the day's record, and changes to it, which save the record.
    static Value getUserDailyProp(const TUser* user, std::string_view propname);
    static void setUserDailyProp(TUser* user, std::string_view propname, const Value& val);
    static void incUserDailyProp(TUser* user, std::string_view propname);

    // The unsent changes as {name: value}, with null for a deletion.
    static Value getUserSrvPropChangeset(TUser* user, bool andReset);

    // Props of an owned item. A null `artf` has none and takes none.
    static Value getUserArtfSrvPropRaw(const TUser* user, const TArtifact* artf, std::string_view propname,
                                       const Value& def = nullptr);
    static int getUserArtfSrvPropI(const TUser* user, const TArtifact* artf, std::string_view propname,
                                   int def = 0);
    static std::string getUserArtfSrvPropS(const TUser* user, const TArtifact* artf,
                                           std::string_view propname, std::string_view def = {});
    static Value getUserArtfSrvPropA(const TUser* user, const TArtifact* artf, std::string_view propname,
                                     const Value& def = nullptr);
    static Value getUserArtfSrvPropO(const TUser* user, const TArtifact* artf, std::string_view propname,
                                     const Value& def = nullptr);
    static void setUserArtfSrvProp(TUser* user, TArtifact* artf, std::string_view propname,
                                   const Value& val = nullptr);
    // Sets the prop if it is absent. Both give the value that the prop then has.
    static Value setUserArtfSrvPropDef(TUser* user, TArtifact* artf, std::string_view propname,
                                       const Value& val);
    static int incUserArtfSrvPropI(TUser* user, TArtifact* artf, std::string_view propname, int incVal = 0);

    // `rawset` is for values that came from the server and so need not go back to it.
    static void setUserEnergy(TUser* user, double abdsval, bool rawset = false);
    static void setUserExp(TUser* user, double abdsval, bool rawset = false);
    // Spends nothing in debug mode.
    static void incUserEnergy(TUser* user, double relval);
    static void incUserExp(TUser* user, double relval);

    // The signature "_t" of a protected command. Call it as the batch leaves: it brings the energy and
    // experience in `srv_params.fields` up to date.
    static std::string protectSrvParams(const TUser* user, std::string_view srv_command,
                                        const Value& srv_params);
};

}  // namespace apsis
