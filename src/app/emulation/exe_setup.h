// The start of the desktop and mobile builds, and their stand-in for the hosting web page: it answers the
// page protocol from a local user file, the command line and the deployment's settings.
#pragma once

#include <string>

#include "app/emulation/user_file.h"
#include "core/interfaces.h"

namespace apsis {

struct Invocation;
class StorePayments;

class ExeSetup final : public RefCounted, public IGameHostBridge {
public:
    static constexpr char HOST_REFERER[] = "exe";
    static constexpr char HOST_FCVER[] = "050615";

    // Waits for the application's invoke event; a second one is ignored.
    static void bootstrapGame();
    static void onInvokeEvent(const Invocation& invocation);

    void initialize(const Value& setmap = {}) override;
    Value getJsValue(std::string_view key) override;
    bool addJsCallback(std::string_view jsName, PageCallback callback) override;
    Value callJs(std::string_view mname, const Value& mpar1 = {}, const Value& mpar2 = {}) override;
    Value loadJsFile(std::string_view mname) override;
    void saveJsFile(std::string_view mname, const Value& content) override;

    // Learns the outcome of a payment by asking for the balance, at once and then up to `max_tries` times.
    void watchBalanceChanges(int max_tries, int sec_interval, std::function<void()> when_ready = {});

private:
    void raise(const char* event, const Value& value = {}) const;
    void announcePlayer() const;
    void openPage(const Value& params) const;
    void makePayment(const Value& params);
    void openPaymentPage(const Value& params) const;

    UserFile g_user_data_;
    Value struct_hostCaps_;
    Value clientvars_;
    Value struct_user_session_;
    PageCallback onJsCall_;
    // On mobile only.
    Ref<StorePayments> store_;
};

}  // namespace apsis
