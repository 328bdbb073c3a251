// A network on virtual time whose requests wait until the test answers them.
#pragma once

#include <gmock/gmock.h>

#include "base/json.h"
#include "platform/headless/headless_platform.h"
#include "support/core_environment.h"

namespace apsis {

// Combines a headless machine with the core's clock. A request lands in sent in the order it
// reaches the network and stays open until answer is called with its index.
class NetTest : public testing::Test {
protected:
    struct Exchange {
        HttpRequest request;
        HeadlessHttp::Reply reply;
        std::int64_t tick_ms;

        // Decodes a copy on every call, so changing the result does not touch the recorded
        // request.
        Form form() const { return Form::decode(request.body); }
    };

    explicit NetTest(Setting setting = Setting::kDesktop) : machine({.setting = setting}) {
        machine.http().routeDeferred("http://",
                                     [this](const HttpRequest& request, HeadlessHttp::Reply reply) {
                                         sent.push_back({request, std::move(reply), core.clock.tickMs()});
                                     });
    }

    void pass(double ms) {
        // The end is fixed once, and time moves in whole frames, so it may run slightly past. The
        // last poll delivers what the final frame started.
        for (const double end = static_cast<double>(core.clock.tickMs()) + ms; core.clock.tickMs() < end;) {
            machine.poll();
            core.frame();
        }
        machine.poll();
    }

    void answer(std::size_t index, HttpResponse response) {
        // Hands over requests that were started but not yet recorded, so the index may name one of
        // them. An index without a request throws.
        machine.poll();
        sent.at(index).reply(std::move(response));
        machine.poll();
    }
    void answerLast(std::string body) {
        // The size below is read before answer() does its own poll, so pending requests have to be
        // recorded first.
        machine.poll();
        answer(sent.size() - 1, {.body = std::move(body)});
    }

    // A callback that adds its name and the JSON of its argument to `heard`.
    AnswerHandler note(std::string name) {
        return [this, name](const Value& value) { heard.push_back(name + " " + toJson(value)); };
    }
    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

    // Declared before the core, so it is built first and destroyed last.
    HeadlessPlatform machine;
    CoreEnvironment core;
    std::vector<Exchange> sent;
    std::vector<std::string> heard;
};

}  // namespace apsis
