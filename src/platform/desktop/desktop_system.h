// The desktop's browser and dialogs. Each is a process of its own ("xdg-open", "zenity"), so the game
// goes on while it is open.
#pragma once

#include "platform/desktop/child_processes.h"
#include "platform/desktop/native_system.h"

namespace apsis {

class DesktopSystem : public NativeSystem {
public:
    DesktopSystem(DeliveryQueue& queue, Setting setting, std::vector<std::string> languages)
        : NativeSystem(setting, std::move(languages)), children_(queue) {}

    Expected<void> pickFile(const FileFilter& filter, std::function<void(PickedFile)> on_done) override;
    Expected<void> ask(const Question& question, std::function<void(Question::Answer)> on_answer) override;

    void pump() { children_.pump(); }

private:
    Expected<void> launchBrowser(const std::string& url, std::function<void()> on_unopened) override;

    ChildProcesses children_;
};

}  // namespace apsis
