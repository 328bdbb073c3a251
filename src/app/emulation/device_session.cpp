/*
 * Posts the session with the stored credential of its nick, then handles the answer: a new
 * credential is saved, a matching signature goes into the session, and a missing answer leads to
 * another request.
 */
#include "app/emulation/device_session.h"

#include "app/startup/bootstrap_exe.h"
#include "base/json.h"
#include "core/functor.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "net/http_loader.h"
#include "platform/platform.h"

namespace apsis {
namespace {

// While the server is away, the game starts all the same and shows why it cannot log in.
constexpr int kRetryMs = 500;

// Reads the file, changes one entry and writes it back, so the credentials of other nicks survive.
// Content that is not a record is replaced by a new one.
void keepCredential(const std::string& nick, const std::string& credential) {
    Value credentials = zunBootstrapMiniExe::loadJsFile(DeviceSession::CREDENTIALS_FILE);
    if (!credentials.isRecord()) credentials = Value::record();
    credentials.set(nick, credential);
    zunBootstrapMiniExe::saveJsFile(DeviceSession::CREDENTIALS_FILE, credentials);
}

}  // namespace

void DeviceSession::sign(const Value& session, const std::string& host_id, std::function<void()> done) {
    const std::string nick = session["h1"].toText();
    HttpRequest request = makeHostRequest(settings().address(settings().device_url), HttpMethod::kPost);
    request.attachForm({{"uid", nick},
                        {"h2", session["h2"].toText()},
                        {"host_id", host_id},
                        {"credential", zunBootstrapMiniExe::loadJsFile(CREDENTIALS_FILE)[nick].textOr()}});
    const auto on_done = [session, host_id, nick, done = std::move(done)](const HttpResponse& response) {
        // A failed request and a body that is not JSON both become an empty value, which leads to
        // the retry below.
        const Value answer = response.ok() ? tryParseJson(response.body).value_or(Value()) : Value();
        if (answer.has("credential")) keepCredential(nick, answer["credential"].toText());
        // The tag "h2" must come back unchanged, which ties the signature to this very session.
        if (answer["session"]["h2"] == session["h2"]) {
            session.set("hkey", answer["session"]["hkey"]);
            // Late, after the server was back: the host has read the session already.
            if (zunMixins::HOST) zunMixins::HOST->hostConfig().set("hash_key", session["hkey"]);
        } else if (answer.isNil()) {
            zunMixins::LOG("ExeSetup: no signature of the session yet", response.describe());
            // The retry gets an empty `done`, as the caller's own runs after this first attempt
            // whatever its result.
            zunFunctor::delayCall(kRetryMs, [session, host_id] { sign(session, host_id, [] {}); });
        } else {
            // A refusal is final: nothing is asked again and "hkey" stays empty.
            zunMixins::LOG("ExeSetup: the server has refused to sign the session", answer);
        }
        if (done) done();
    };
    platform().http().send(std::move(request), {.on_done = on_done});
}

}  // namespace apsis
