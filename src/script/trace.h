// Where the language's debug lines go. They are for a story's author, and stay out of the game's log.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace apsis {

// The sink is static, so replacing it redirects the trace of every machine at once.
class ScriptTrace {
public:
    // Standard error, until it is replaced.
    static std::function<void(std::string_view line)> output;

    // The line is a view, so a sink that keeps it must copy it. An empty function as the sink
    // makes this throw std::bad_function_call.
    static void write(std::string_view line) { output(line); }
};

// The terminal escape sequences that colour the trace.
struct ANSI {
    // Only the start of a sequence: `back` adds a count and a letter to it.
    static constexpr std::string_view ESC = "\x1b[";
    // The parameters apply in order, so the final 0 resets whatever was set before it.
    static constexpr std::string_view NORMAL = "\x1b[1;0m";

    // Text colours; the leading 1 also asks for bold.
    static constexpr std::string_view BLACK = "\x1b[1;30m";
    static constexpr std::string_view RED = "\x1b[1;31m";
    static constexpr std::string_view GREEN = "\x1b[1;32m";
    static constexpr std::string_view YELLOW = "\x1b[1;33m";
    static constexpr std::string_view BLUE = "\x1b[1;34m";
    static constexpr std::string_view MAGENTA = "\x1b[1;35m";
    static constexpr std::string_view CYAN = "\x1b[1;36m";
    static constexpr std::string_view WHITE = "\x1b[1;37m";

    // Background colours, which can be combined with a text colour by writing one sequence after
    // the other.
    static constexpr std::string_view BG_BLACK = "\x1b[1;40m";
    static constexpr std::string_view BG_RED = "\x1b[1;41m";
    static constexpr std::string_view BG_GREEN = "\x1b[1;42m";
    static constexpr std::string_view BG_YELLOW = "\x1b[1;43m";
    static constexpr std::string_view BG_BLUE = "\x1b[1;44m";
    static constexpr std::string_view BG_MAGENTA = "\x1b[1;45m";
    static constexpr std::string_view BG_CYAN = "\x1b[1;46m";
    static constexpr std::string_view BG_WHITE = "\x1b[1;47m";

    // These two leave the current colours set, so they can follow a colour.
    static constexpr std::string_view UNDERLINE = "\x1b[4m";
    static constexpr std::string_view INVERT = "\x1b[7m";
    static constexpr std::string_view SAVE_CURSOR = "\x1b[s";
    static constexpr std::string_view RESTORE_CURSOR = "\x1b[u";

    // The texts, joined by blanks, in that format.
    template <class... Texts>
    static std::string wrap(std::string_view format, const Texts&... texts) {
        // With RED, "a" and "b" the result is the red sequence, "a b" and the reset.
        std::string result(format);
        // Empty before the first text and a blank from then on. Without any texts the fold below
        // is empty and nothing uses it.
        [[maybe_unused]] const char* separator = "";
        ((result.append(separator).append(texts), separator = " "), ...);
        // The reset ends outer formats too, so text that follows a wrapped piece inside another is
        // plain.
        return result.append(NORMAL);
    }

    // The joined format is a temporary, which lives until `wrap` has copied it into the result.
    static std::string error(std::string_view text) { return wrap(std::string(BG_RED).append(WHITE), text); }
    static std::string green(std::string_view text) { return wrap(GREEN, text); }
    static std::string red(std::string_view text) { return wrap(RED, text); }
    static std::string cyan(std::string_view text) { return wrap(CYAN, text); }
    // Moves the cursor left.
    static std::string back(int columns) { return std::string(ESC) + std::to_string(columns) + "D"; }
};

}  // namespace apsis
