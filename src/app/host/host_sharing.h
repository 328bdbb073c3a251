// Wall posts, notifications and invitations through the hosting social network.
#pragma once

#include <string>
#include <string_view>

#include "net/data_provider_iframe.h"

namespace apsis {

class HostSharing {
public:
    explicit HostSharing(Ref<DataProvider_IFrame> page) : page_(std::move(page)) {}

    void share(std::string_view reason, const Value& params) const;
    // Rewards a wall post that the page reports as made; other page events are ignored.
    static void handleJsCommand(std::string_view event);

private:
    void postToWall(const Value& params) const;
    void notifyPlayers(const Value& params) const;
    void notifyFriends(const Value& params) const;
    void invite(const Value& params) const;
    void handleInviteFriends_do(const std::string& from_ref_nick) const;

    Ref<DataProvider_IFrame> page_;
};

}  // namespace apsis
