#include "platform/desktop/desktop_system.h"

#include <algorithm>

#include <fmt/format.h>

namespace apsis {
namespace {

std::string withoutLineEnd(std::string text) {
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

}  // namespace

// The opener fails where it finds no browser at all, which is usual on a machine without a desktop.
Expected<void> DesktopSystem::launchBrowser(const std::string& url, std::function<void()> on_unopened) {
    if (!on_unopened) return children_.start({"xdg-open", url});
    return children_.start({"xdg-open", url},
                           [on_unopened = std::move(on_unopened)](int exit_code, const std::string&) {
                               if (exit_code != 0) on_unopened();
                           });
}

Expected<void> DesktopSystem::pickFile(const FileFilter& filter, std::function<void(PickedFile)> on_done) {
    std::string patterns = filter.patterns;
    std::replace(patterns.begin(), patterns.end(), ';', ' ');
    return children_.start(
        {"zenity", "--file-selection", fmt::format("--file-filter={} | {}", filter.description, patterns)},
        [filter, on_done = std::move(on_done)](int exit_code, const std::string& output) {
            on_done(exit_code == 0 ? readPickedFile(withoutLineEnd(output), filter) : PickedFile{});
        });
}

Expected<void> DesktopSystem::ask(const Question& question, std::function<void(Question::Answer)> on_answer) {
    // "No" is the extra button, which prints its label, so that closing the dialog means "later".
    return children_.start(
        {"zenity", "--question", "--no-markup", "--title=" + question.title, "--text=" + question.message,
         "--ok-label=" + question.yes_label, "--cancel-label=" + question.later_label,
         "--extra-button=" + question.no_label},
        [on_answer = std::move(on_answer)](int exit_code, const std::string& output) {
            using Answer = Question::Answer;
            on_answer(exit_code == 0 ? Answer::kYes : output.empty() ? Answer::kLater : Answer::kNo);
        });
}

}  // namespace apsis
