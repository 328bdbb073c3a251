/*
 * Passes commands to the host and settles what a failure does. The call operator wraps the error
 * handler according to the command's failure kind, and the wrapper hands the failed answer to
 * cmd_fatalError, which counts it and raises the fatal error. The two counters ask the host about
 * pending commands instead of keeping a tally here.
 */
#include "session/commands.h"

#include "core/configs.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "core/zun.h"

namespace apsis {
namespace {

int countPending(const Value& filter) {
    return zunMixins::HOST->hostServerRequest(CommandNames::LOCALCMD_STAT, filter).toInt();
}

}  // namespace

void Command::operator()(const Value& cmd_params, AnswerHandler onOk, AnswerHandler onError) const {
    // A FatalUnlessHandled command with a handler keeps it as it is, and a Silent one passes even
    // an empty handler on.
    if (failure == Fatal || (failure == FatalUnlessHandled && !onError)) {
        onError = [after = std::move(onError)](const Value& answer) {
            Commands::cmd_fatalError(answer);
            if (after) after(answer);
        };
    }
    zunMixins::HOST->hostServerRequest(method, cmd_params, std::move(onOk), std::move(onError));
}

void Commands::cmd_UserSetUpdateFence(bool enabled, const Value& cmd_params, AnswerHandler onOk) {
    const char* method = enabled ? Names::SERVERCMD_USER_SETUPDFON : Names::SERVERCMD_USER_SETUPDFOFF;
    Command{method, Command::Fatal}(cmd_params, std::move(onOk));
}

void Commands::cmd_GetGifts(AnswerHandler onOk) {
    Command{Names::SERVERCMD_GETGIFTS, Command::Fatal}(nullptr, std::move(onOk));
}

void Commands::cmd_fatalError(const Value& response) {
    const int code = zun::coalesceI(response["error_code"], IConstants::ERRC_SYSTEM_UNKNOWN);
    // An answer without a code gets ERRC_SYSTEM_UNKNOWN written into it, so the caller's handler,
    // which gets the same answer next, reads the code that the statistics got.
    response.set("error_code", code);
    zunMixins::STAT_HIT(
        {.manual = true, .page = zunConfigs::GA_PATHS.WARN + "server-error/code" + std::to_string(code)});
    zunMixins::FATAL({}, {.admin_warn = response["admin_warn"].optionalBool(),
                          .antispam = response["antispam"].textOr(),
                          .error_code = code,
                          .error_message = response["error_message"].textOr(),
                          .silent = response["silent"].truthy()});
}

int Commands::countServerCalls() {
    return countPending(nullptr);
}

int Commands::countServerMagazCalls() {
    return countPending(
        Value::record({{"methods", Value::list({Names::SERVERCMD_ARTF_TAP, Names::SERVERCMD_ARTK_TAP})}}));
}

}  // namespace apsis
