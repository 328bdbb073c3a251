// An empty game database with a small catalogue and a current player, "me".
#pragma once

#include <gmock/gmock.h>

#include "base/json.h"
#include "data/game_db.h"
#include "support/core_environment.h"
#include "support/fake_host.h"

namespace apsis {

class DatabaseTest : public testing::Test {
protected:
    DatabaseTest() {
        me->ref_nick = "me";
        zunMixins::PLAYER = [] { return TUser::reestrGet("me")->toValue(); };
        configure(R"({"_artikuls": [
            {"_id": 10, "type": 2, "flags": "stackable", "url_icon": "/a.png", "url_visuals": ["/v0.png"]},
            {"_id": 11, "type": 10, "uniqness": "mehan"}]})");
    }

    static bool configure(std::string_view json) {
        const Value config = parseJson(json);
        if (!config.has("_progress")) {
            config.set("_progress", parseJson(R"([{"_level": 1, "_exp": 0}, {"note": 1}, null,
                                                  {"_level": 2, "_exp": 100}, {"_level": 3, "_exp": 300}])"));
        }
        return GameDBv3::amust_parseServerConfig(Constants::CONFIG_VERSION, config);
    }

    // Lets a test write the nested JSON texts of a player record as plain JSON.
    static Value record(std::string_view json) {
        const Value user = parseJson(json);
        for (const char* key : {"artf_data", "u_json"}) {
            if (user[key].isRecord()) user.set(key, toJson(user[key]));
        }
        return user;
    }

    static GameDBv3::Uids unpackShort(std::string_view json) {
        return GameDBv3::parseUserList_Short(Value::list({record(json)}));
    }

    CoreEnvironment core;
    FakeHost host;
    TUser* me = TUser::reestrGetOrCreate("me");
};

}  // namespace apsis
