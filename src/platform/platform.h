// The one door to the machine or the browser. Each service has a header of its own; include those
// that you use.
#pragma once

#include <functional>

namespace apsis {

class Audio;
class Bundle;
class Http;
class Input;
class Page;
class RatingPrompt;
class Sockets;
class Storage;
class StoreBilling;
class System;
class Window;

// A backend: desktop, headless or browser. Constructing one makes it the result of `platform()`.
//
// No service ever calls back from inside the call that asked: events and answers wait for `poll`,
// so they arrive on the one thread and between frames.
class Platform {
public:
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform();

    virtual Audio& audio() = 0;
    virtual Bundle& bundle() = 0;
    virtual Http& http() = 0;
    virtual Input& input() = 0;
    virtual Page& page() = 0;
    virtual RatingPrompt& rating() = 0;
    virtual Sockets& sockets() = 0;
    virtual Storage& storage() = 0;
    virtual StoreBilling& store() = 0;
    virtual System& system() = 0;
    virtual Window& window() = 0;

    // Delivers whatever has happened since the last call, without waiting; a frame begins with it.
    // An exception of a listener passes through, and the undelivered rest waits for the next call.
    virtual void poll() = 0;

    // Calls `frame` about 60 times a second until `quit`. `frame` answers how many milliseconds the game
    // can do without the next one; the loop rests that long, or until an event comes, instead. In a
    // browser the page owns the loop and this returns at once, so nothing that the game needs may live
    // on the caller's stack.
    virtual void run(std::function<double()> frame) = 0;

    // Ends the loop after the current frame.
    virtual void quit() = 0;

protected:
    Platform();
};

// The current backend. Throws `std::logic_error` when there is none.
Platform& platform();
bool hasPlatform();

}  // namespace apsis
