// The in-game log with a command line. Typing its password anywhere in the game shows it.
// Lines are kept from the start of the process, whether or not the console has been started.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/signal.h"

namespace apsis {

class Stage;

enum class LogLevel { kLog, kWarning, kFatal };

class DebugConsole {
public:
    struct Options {
        double height = 220;
        std::string password = {};  // Without one, only `setVisible` shows the console.
    };

    // Copies each line to the standard error stream, with its level in words.
    static inline bool tracing = false;
    static inline Signal<std::string_view, LogLevel> logged;

    // Puts the hidden console above everything on `stage`.
    static void start(Stage& stage, const Options& options);
    static void setVisible(bool visible);
    static bool isVisible();

    // The oldest lines give way when there are too many.
    static void log(std::string_view line, LogLevel level = LogLevel::kLog);
    static void clear();
    // Every kept line, joined by line feeds.
    static std::string allLog();

    // "/name rest" then calls `action(rest)`; "/help" lists the commands.
    static void addSlashCommand(const std::string& name, std::function<void(const std::string& rest)> action);
    static void run(std::string_view command_line);
};

}  // namespace apsis
