/*
 * Answers dialogs and browser launches from what the test has set, and records the questions and
 * the opened addresses. Results go through the queue, so a callback does not run inside the call
 * that asked for it.
 */
#include "platform/headless/headless_system.h"

namespace apsis {

Expected<void> HeadlessSystem::pickFile(const FileFilter& filter, std::function<void(PickedFile)> on_done) {
    if (!dialogs_available) return Failure{"there are no dialogs"};
    PickedFile file;
    if (file_to_pick) {
        const auto& [name, content] = *file_to_pick;
        // A file of exactly `max_bytes` is picked; one byte more gives `kTooLarge`, with the name
        // and size but without the content.
        file = content.size() > filter.max_bytes
                   ? PickedFile{PickedFile::Outcome::kTooLarge, name, content.size()}
                   : PickedFile{PickedFile::Outcome::kPicked, name, content.size(), content};
    }
    queue_.post([on_done = std::move(on_done), file] { on_done(file); });
    return {};
}

Expected<void> HeadlessSystem::ask(const Question& question,
                                   std::function<void(Question::Answer)> on_answer) {
    if (!dialogs_available) return Failure{"there are no dialogs"};
    asked_questions.push_back(question);
    // The answer is copied now, so changing `answer_to_give` before the queue is delivered does
    // not affect this question.
    queue_.post([on_answer = std::move(on_answer), answer = answer_to_give] { on_answer(answer); });
    return {};
}

Expected<void> HeadlessSystem::launchBrowser(const std::string& url, std::function<void()> on_unopened) {
    if (browser_available) {
        opened_addresses.push_back(url);
    } else if (on_unopened) {
        queue_.post(std::move(on_unopened));
    }
    return {};
}

}  // namespace apsis
