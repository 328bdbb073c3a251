// Speaks the protocol of the hosting page, or of its emulation, through zunMixins::HOST_BRIDGE2JS: who the
// player and the friends are, payments, posts and invitations.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/interfaces.h"

namespace apsis {

class DataProvider_IFrame;

// Each may be empty.
struct PageCallbacks {
    using Notice = std::function<void(DataProvider_IFrame& provider)>;

    Notice onAllFriendsLoaded = {};
    Notice onAppFriendsLoaded = {};
    Notice onConfigLoaded = {};  // From inside the provider's constructor.
    std::function<void(const std::string& event, const Value& arguments)> onJsCommand = {};
    AnswerHandler onJsLoader = {};
    AnswerHandler onOnlineFriends = {};
    Notice onPurchaseFail = {};
    Notice onPurchaseSuccess = {};
    Notice onSelfLoaded = {};
};

struct NewsPost {
    Value action_hash = {};
    Value action_title = {};
    Value image_url = {};
    Value news_text = {};
    Value news_title = {};
    Value target_network = {};
    Value target_refnick = {};
};

// Create it with `make`. A page that is polled may deliver its events from inside the constructor.
class DataProvider_IFrame : public RefCounted {
public:
    static constexpr int CONST_PAGE_APP = 1;
    static constexpr int CONST_PAGE_GROUP = 2;
    static constexpr int CONST_PAGE_FAQ = 3;
    static constexpr int CONST_PAGE_NEWS = 4;
    static constexpr int CONST_PAGE_USERPROF = 5;  // with "refnick"
    static constexpr int CONST_PAGE_ANY = 6;       // with "url"

    // Bits of the session's "state".
    static constexpr int CONST_PERM_POST = 1;
    static constexpr int CONST_PERM_NOTF = 2;
    static constexpr int CONST_PERM_WIDG = 4;
    static constexpr int CONST_STATE_INSTALLED = 256;
    static constexpr int CONST_STATE_SELFLOADED = 512;
    static constexpr int CONST_STATE_APPFLOADED = 1024;
    static constexpr int CONST_STATE_ALLFLOADED = 2048;

    static constexpr const char* SERVERCMD_SEND_NOTF = "host_notf";
    static constexpr const char* SERVERCMD_SEND_LPTSINFO = "info";
    static constexpr const char* SERVERCMD_PAYMENT_ORDER = "payment_order";

    explicit DataProvider_IFrame(PageCallbacks host_callbacks, IServerDataProvider* host_api = nullptr);

    // Always a record with a "state"; it is also kept as `js_session`.
    Value js_api_getSession();
    void js_api_inviteFriends(const std::string& refnick);
    void js_api_getFriendsOnline();
    void js_api_loadImage(const std::string& url);
    void js_api_openPage(int page, const Value& parameters = {});
    void js_api_openUserProfile(const std::string& refnick);
    void js_api_makePayment(int ptype_id, const std::string& title, double amount);
    void js_api_postNews(const NewsPost& post);
    void js_api_postChat(const std::string& text, const Value& flags, const std::string& ref_nick,
                         const std::string& name, const std::string& ppic);
    void js_api_statHit(const Value& hit);
    void js_api_externalPlayer(const Value& parameters = {});

    // `uid_to` is one id, or several joined by commas.
    void server_sendNotf(const std::string& uid_to, const std::string& text, int floodable = 0);
    void server_getUserLpts(const std::string& uid, AnswerHandler onOk);
    // An order for one payment of pack `service`, which the payment page can book without the session.
    void server_getPaymentOrder(const std::string& uid, const std::string& service, AnswerHandler onOk);

    Value js_caps;
    Value js_config;
    Value js_session = Value::record();

    // The three optional ones are absent, not empty, until the page has sent them.
    std::optional<std::string> host_uid;
    std::string host_fname;
    std::string host_lname;
    std::string host_ppic;
    std::string host_ppic2;
    std::string host_pf;
    int host_sex = -1;
    int host_age = -1;
    std::string host_lang;
    std::optional<std::vector<std::string>> host_friends;
    std::optional<Value::List> host_all_friends;

    // The host-API client, which the host owns and attaches once the configuration has loaded.
    IServerDataProvider* api_datap;
    PageCallbacks callbacks;

private:
    Value callPage(std::string_view api_name, const Value& parameters = {}, int window_sec = 0);
    void pumpJsCallbacks(int window_sec = 0);
    void attachToPage();
    void on_jsCall(const std::string& event, const Value& value);
    void readUser(const Value& user);
    void notify(PageCallbacks::Notice notice);
    void askHostApi(const char* method, const Value& fields, AnswerHandler onOk);

    bool callbackOk_ = false;
    std::int64_t callbackExpectedTill_ = 0;
};

}  // namespace apsis
