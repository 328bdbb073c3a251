/*
 * A table of texts goes through checkTextForMat twice, in its broad default form and in the strong
 * form chosen by 1.
 */
#include "core/antimat.h"

#include <gtest/gtest.h>

namespace apsis {
namespace {

TEST(Antimat, SeesThroughDisguisesAndSparesExcludedStems) {
    // Neither form includes the other: letters spaced apart are caught only by the strong one,
    // look-alike characters such as those in "myd@k" only by the broad one.
    const struct {
        const char* text;
        bool broad, strong;
    } cases[] = {
        {"", false, false},          {"Привет, пилот 🚀", false, false},
        {"ну ты МУДАК", true, true}, {"жжжоооопа", true, true},
        {"м у д а к", false, true},  {"б/\\ядь", true, true},
        {"/|ох", true, false},       {"myd@k zhopa", true, false},
        {"хер тебе", true, false},   {"Херсон", false, false},
        {"*ука", true, false},       {"наша команда, мандарин, плохо", false, false},
        {"ссал", false, false},  // the doubled letter collapses
        {"Ссал", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Antimat::checkTextForMat(c.text), c.broad) << c.text;
        EXPECT_EQ(Antimat::checkTextForMat(c.text, 1), c.strong) << c.text;
    }
}

}  // namespace
}  // namespace apsis
