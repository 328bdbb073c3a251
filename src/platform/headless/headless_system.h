// The machine's browser and dialogs, played by a test.
#pragma once

#include <optional>

#include "platform/delivery_queue.h"
#include "platform/desktop/native_system.h"

namespace apsis {

class HeadlessSystem : public NativeSystem {
public:
    struct File {
        std::string name;
        std::string content;
    };

    HeadlessSystem(DeliveryQueue& queue, Setting setting, std::vector<std::string> languages)
        : NativeSystem(setting, std::move(languages)), queue_(queue) {}

    Expected<void> pickFile(const FileFilter& filter, std::function<void(PickedFile)> on_done) override;
    Expected<void> ask(const Question& question, std::function<void(Question::Answer)> on_answer) override;

    // What the player does.
    bool dialogs_available = true;
    bool browser_available = true;     // Without one an address is taken, and found unopened a moment later.
    std::optional<File> file_to_pick;  // Without one the picker is cancelled.
    Question::Answer answer_to_give = Question::Answer::kLater;

    // What the game did.
    std::vector<std::string> opened_addresses;
    std::vector<Question> asked_questions;

private:
    Expected<void> launchBrowser(const std::string& url, std::function<void()> on_unopened) override;

    DeliveryQueue& queue_;
};

}  // namespace apsis
