// Finds Russian profanity in what players type: chat lines and nicks.
#pragma once

#include <string_view>

namespace apsis {

class Antimat {
public:
    // Level 0 is broad and sees through look-alike letters, at the price of flagging some innocent words.
    // A level above 0 looks for a few strong words only, even when they are spelled out with blanks.
    static bool checkTextForMat(std::string_view text, int level = 0);
};

}  // namespace apsis
