// The game's host: the one object behind zunMixins::HOST, through which everything reaches the hosting
// page and the servers. It owns the transports and hands each concern to a collaborator.
#pragma once

#include "app/host/host_payments.h"
#include "app/host/real_time_link.h"
#include "core/interfaces.h"
#include "net/data_provider_iframe.h"
#include "net/data_provider_json.h"
#include "net/data_provider_nodra.h"
#include "scene/node.h"

namespace apsis {

class TUser;

class ViewCore final : public Node, public IGameHost {
public:
    static inline std::string CLIENT_LOCALE = "ru";

    static void bootstrapGame();
    // Null until the start has come that far.
    static ViewCore* instance();
    // Sends what the server has not heard yet, waits a little for its answer and ends the program.
    static void exitGame();

    ViewCore();
    ~ViewCore() override;

    void hostInit() override;
    Value hostConfig() override;
    void hostAction(std::string_view action_name, const Value& params = {}) override;
    void hostPurchase(const Value& params) override { payments_.start(*iframe_datap, params); }
    void hostShare(std::string_view action_name, const Value& params = {}) override;
    Value hostServerRequest(std::string_view method, const Value& params, AnswerHandler onOk = {},
                            AnswerHandler onError = {}) override;
    Value hostGetPersistentValue(std::string_view domain, std::string_view key,
                                 const Value& def = {}) override;
    void hostSetPersistentValue(std::string_view domain, std::string_view key, const Value& value) override;

    // Takes what the page has told the provider, if one is given, and goes on with the login once both the
    // player and the configuration are known. True when it did.
    bool handleJsInfoUpdate(DataProvider_IFrame* provider);
    // The downloaded configuration as a record, or null.
    static Value unzipServerGd(const std::string& bytes);

    // The page from hostInit on; the main, host and billing APIs once the configuration has loaded.
    Ref<DataProvider_IFrame> iframe_datap;
    Ref<DataProvider_Nodra> server_datap;
    Ref<DataProvider_JSON> json_datap;
    Ref<DataProvider_JSON> json_billp;

private:
    void hostInitLocale();
    void connectToPage();
    void copyPageData(DataProvider_IFrame& provider);
    // Gives the session its player and statistics, and hears of its logins and reloaded players.
    void followSession();
    void handleUserInfoUpdated(TUser* user);

    void onPageCall(const Value& params);
    void askForOnlineFriends(const Value& params);
    void playExternally(const Value& params);
    void openUrl(const Value& params);
    void downloadConfiguration(const Value& params);
    void createTransports(const Value& params);
    void showFatalError(const Value& params);
    void sendAdminReport(const Value& params);

    Value serverDataProvider_SignCmd(const Value& command);
    bool serverDataProvider_SignRequest(const HttpRequest& request, Form& fields);

    Value host_config_;
    RealTimeLink real_time_;
    HostPayments payments_;
    bool is_exiting_ = false;
};

}  // namespace apsis
