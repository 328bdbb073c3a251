// A game in a process of its own: the way to start one more than once in a test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/game_driver.h"

namespace apsis {

void playInOwnProcess(const std::function<void()>& play) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        try {
            play();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        // An orderly exit, at which the leak check runs.
        std::exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    if (status != 0) throw std::runtime_error("the game's own process failed");
}

}  // namespace apsis
