/*
 * Turns script values into text, with brackets, separators and optional colours, and compares
 * their structure. Rendering runs a loop over a stack of open containers: write() opens one,
 * writeNextEntry() takes one entry from the top, and close() pops it when its entries run out.
 * structureContains() works through a stack of value pairs in the same way, while describe()
 * recurses over a node tree instead.
 */
#include "script/inspector.h"

#include <fmt/format.h>

#include <set>
#include <utility>

#include "base/number.h"
#include "base/text.h"
#include "scene/node.h"
#include "script/trace.h"

namespace apsis {
namespace {

constexpr std::size_t kIndent = 4;
constexpr std::size_t kNodeIndent = 2;
// Taken by depth and reused in turn: the sixth level has the first colour again.
constexpr std::string_view kLevelColors[] = {ANSI::WHITE, ANSI::YELLOW, ANSI::GREEN, ANSI::CYAN,
                                             ANSI::MAGENTA};

bool isContainer(const Value& value) {
    return value.isList() || value.isRecord();
}

// Keeps its own stack, since a script can nest values deeper than the program's would go.
class Renderer {
public:
    explicit Renderer(const InspectOptions& options) : options_(options) {}

    std::string render(const Value& root) {
        write(root);
        while (!levels_.empty()) {
            if (levels_.back().next < levels_.back().container.size()) {
                writeNextEntry();
            } else {
                close();
            }
        }
        return std::move(text_);
    }

private:
    struct Level {
        Value container;
        std::size_t next = 0;
    };

    void write(const Value& value) {
        if (!isContainer(value)) {
            text_ += value.textOr("*null*");
        } else if (!seen_.insert(value.identity()).second) {
            text_ += "*recursion*";
        } else {
            if (!levels_.empty()) text_ += ' ';
            levels_.push_back({value});
            switchColor();
            text_ += value.isList() ? '[' : '{';
        }
    }

    void writeNextEntry() {
        // A copy, since write() may grow levels_ and move what a reference would point to.
        const Value container = levels_.back().container;
        // Counted on before the entry is written, so that the loop goes on behind it once a nested
        // container has closed.
        const std::size_t index = levels_.back().next++;
        if (index > 0) text_ += options_.separator;
        breakLine();
        if (container.isRecord()) text_ += container.entries()[index].first + ":";
        write(container.isRecord() ? container.entries()[index].second : container[index]);
    }

    void close() {
        const char bracket = levels_.back().container.isList() ? ']' : '}';
        // Popped first: the bracket then lines up with the entry its container began in, and the
        // colour after it is the parent's.
        levels_.pop_back();
        breakLine();
        text_ += levels_.empty() ? std::string(1, bracket) : fmt::format(" {} ", bracket);
        switchColor();
    }

    void breakLine() {
        if (options_.multiline) text_.append("\n").append(levels_.size() * kIndent, ' ');
    }

    void switchColor() {
        if (!options_.ansi) return;
        text_ +=
            levels_.empty() ? ANSI::NORMAL : kLevelColors[(levels_.size() - 1) % std::size(kLevelColors)];
    }

    const InspectOptions& options_;
    std::vector<Level> levels_;
    std::set<const void*> seen_;
    std::string text_;
};

void describe(const Node& node, std::size_t depth, std::string& text) {
    // An empty text padded to the width makes the indent: 4 spaces at depth 2.
    text += fmt::format("{:{}}{} ({}, {}) {}x{}\n", "", depth * kNodeIndent, node.toString(),
                        numberToText(node.x()), numberToText(node.y()), numberToText(node.width()),
                        numberToText(node.height()));
    for (const Ref<Node>& child : node.children()) describe(*child, depth + 1, text);
}

}  // namespace

std::string Inspector::inspect(const Value& obj, const InspectOptions& opts) {
    return Renderer(opts).render(obj);
}

std::vector<std::string> Inspector::keys(const Value& o) {
    // A list's keys are its indexes as text, so a list of two gives "0" and "1".
    if (!o.isList()) return o.keys();
    std::vector<std::string> indexes;
    for (std::size_t i = 0; i < o.size(); ++i) indexes.push_back(std::to_string(i));
    return indexes;
}

std::string Inspector::keys_str(const Value& o) {
    return join(keys(o), ", ");
}

std::string Inspector::inspectDisplayObject(const Node& dob) {
    std::string text;
    describe(dob, 0, text);
    return text;
}

bool Inspector::structureContains(const Value& value, const Value& pattern) {
    std::vector<std::pair<Value, Value>> waiting = {{value, pattern}};
    // Pairs already looked at are not taken up again, which ends the loop for values that contain
    // themselves.
    std::set<std::pair<const void*, const void*>> compared;
    while (!waiting.empty()) {
        // Taken out before pop_back() destroys the pair and emplace_back() reuses its place.
        const auto [actual, wanted] = std::move(waiting.back());
        waiting.pop_back();
        if (!isContainer(wanted)) {
            if (!actual.looseEquals(wanted)) return false;
        } else if (compared.emplace(actual.identity(), wanted.identity()).second) {
            // Only the pattern's keys count, so [1, 2] contains [1].
            for (const std::string& key : keys(wanted)) {
                if (!actual.has(key)) return false;
                waiting.emplace_back(actual[key], wanted[key]);
            }
        }
    }
    return true;
}

}  // namespace apsis
