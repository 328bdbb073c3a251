// Aids for bug reports: stack traces and counts of live objects.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "base/ref.h"

namespace apsis {

class GCUtils {
public:
    // Hands unused memory back to the system.
    static void callgc();

    // "[Stack: debug mode]" and a line for each caller, or a note that there is no trace. An exception keeps
    // no stack of its own: its text is put ahead of the present one.
    static std::string stack_gettrace(const std::exception* error = nullptr);

    // The message of an exception of any type; one that is no std::exception has only its kind to tell.
    static std::string exceptionText(const std::exception_ptr& error);

    // One line of that text, counted from 0.
    static std::string stack_getfuncname(int atlevel = 2);
};

// Counts the objects of one kind that are still alive, to show leaks.
//
//     static zunRefCounter live_buttons("UIButton");
//     live_buttons.watch(this);
class zunRefCounter {
public:
    explicit zunRefCounter(std::string name, bool details = false);
    ~zunRefCounter();
    zunRefCounter(const zunRefCounter&) = delete;
    zunRefCounter& operator=(const zunRefCounter&) = delete;

    // The first counter of each name, oldest first.
    static const std::vector<const zunRefCounter*>& listed();

    // Does nothing while zunConfigs::MODULES.zunRefCounter.track_refs is off.
    void watch(RefCounted* object);

    int liveCount() const;

    // The count; with details, followed by a line for each object.
    std::string getStats() const;
    std::string toString() const;

private:
    struct Watched {
        int serial;
        Weak<RefCounted> object;
    };

    std::string name_;
    bool details_;
    std::vector<Watched> watched_;
};

}  // namespace apsis
