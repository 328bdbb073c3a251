/*
 * Gives Core::showFatalError hand-made records and reads back what the player sees and what is
 * reported: the alert text, the extra button, the statistics pages and the record's admin_warn.
 * The error code, the silent mark and whether the player is logged in decide the outcome. The last
 * test refuses commands instead and checks which of them end in a fatal error. Opening an address
 * appears as a queued host action, which the test takes out and inspects.
 */
#include "session/session_fixture.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

using FatalError = SessionTest;

TEST_F(FatalError, TheCodeDecidesTextButtonAndReport) {
    struct Case {
        std::optional<int> code;
        const char* text;
        bool support;
        bool reported;
    };
    // All rows share the same messages, so the code alone makes the difference: the text comes
    // from error_message, from a fixed wording or from the number, and a record without a code
    // shows -999.
    const Case cases[] = {
        {IConstants::ERRC_SYSTEM_BADASSET, "ship.png", false, false},
        {IConstants::ERRC_SERVER_OLDSESS, "Сеанс", false, false},
        {IConstants::ERRC_SERVER_WRONGCLIENT, "обновление", true, false},
        {123, "123", true, true},
        {std::nullopt, "-999", true, true},
    };
    for (const Case& test : cases) {
        FatalRecord record = {.error_code = test.code, .error_message = "ship.png", .message = "Ой"};
        Core::showFatalError(record);
        EXPECT_THAT(alertText(), HasSubstr(test.text));
        EXPECT_EQ(static_cast<bool>(button("LABEL.SUPPORT")), test.support) << test.text;
        // showFatalError writes its decision into the record it was given. An unset admin_warn
        // counts as reported.
        EXPECT_EQ(record.admin_warn.value_or(true), test.reported) << test.text;
        // Closes the dialog, so that the next row cannot read this one's text or button.
        UIDialog::cancelModals();
    }
}

TEST_F(FatalError, TheExtraButtonOpensSupportAndLeavesTheDialogUp) {
    logIn();
    Core::showFatalError({.help_label = _l("RETRY"), .message = "Сбой"});
    // A finished login leaves shutters true, so false here is the error's doing.
    EXPECT_FALSE(shutters);

    button("RETRY")->invokeAction(true);
    // Leaves time for a delayed closing, so that the text below shows that the dialog really
    // stays.
    core.advance(1000);
    EXPECT_EQ(takeAction("OPEN_URL")["url"], Value("help"));
    EXPECT_EQ(alertText(), "Сбой");
}

TEST_F(FatalError, ASilentOneShowsOnlyBeforeTheLogin) {
    Core::showFatalError({.message = "раз/два", .silent = true});
    EXPECT_EQ(alertText(), "раз/два");
    UIDialog::cancelModals();

    logIn();
    Core::showFatalError({.error_code = 5, .message = "три/четыре", .silent = true});
    EXPECT_EQ(alertText(), "");
    // The slash is taken out of the message, so it cannot add a level to the page's path.
    EXPECT_EQ(statPages().back(), "warn/fatal-error/code5/тричетыре");
}

TEST_F(FatalError, ItsLogLineLeavesOutTheLogThatItCarries) {
    std::string logged;
    zunMixins::WARN = [&](std::string_view line, const Value& detail) {
        if (line == "showFatalError") logged = toJson(detail);
    };
    Core::showFatalError({.debug_logs = "весь журнал", .error_message = "ship.png"});
    // Also proves that the line was logged at all, without which the next check would pass on an
    // empty string.
    EXPECT_THAT(logged, HasSubstr("ship.png"));
    EXPECT_THAT(logged, testing::Not(HasSubstr("весь журнал")));
}

TEST_F(FatalError, AFailureInsideItGoesNoFurther) {
    // The hook throws in the middle of the handling, and the exception must not reach whoever
    // reported the error.
    sessionHooks().closeBattleLookup = [] { throw std::runtime_error("broken"); };
    EXPECT_NO_THROW(Core::showFatalError({}));
}

TEST_F(FatalError, EachClassOfCommandFailsInItsOwnWay) {
    struct Case {
        Command command;
        bool handled;
        bool fatal;
    };
    // A refused cmd_RtAct is fatal even with a handler, cmd_RtJoin only without one, and
    // cmd_LadderGet in neither case.
    const Case cases[] = {
        {GameServer::cmd_RtAct, false, true},      {GameServer::cmd_RtAct, true, true},
        {GameServer::cmd_RtJoin, false, true},     {GameServer::cmd_RtJoin, true, false},
        {GameServer::cmd_LadderGet, false, false}, {GameServer::cmd_LadderGet, true, false},
    };
    for (const Case& test : cases) {
        core.fatals.clear();
        bool told = false;
        test.command(Value::record(), {},
                     test.handled ? AnswerHandler([&](const Value&) { told = true; }) : nullptr);
        refuse(test.command.method, -600);
        EXPECT_EQ(core.fatals.size(), test.fatal ? 1u : 0u) << test.command.method;
        // A handler is told of the refusal even when a fatal error is raised as well, as in the
        // second row.
        EXPECT_EQ(told, test.handled);
    }
    EXPECT_THAT(statPages(), Contains("warn/server-error/code-600"));
}

}  // namespace
}  // namespace apsis
