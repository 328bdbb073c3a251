// The corporations' scores of the week: three places, and on them the logos in the order of their scores.
#pragma once

#include "display/sprite.h"

namespace apsis {

// An instance is one corporation's holder, which carries its logo and its score from place to place.
class WeekRating : public UISprite {
public:
    // Gives the container of the places and the holders.
    static Ref<UISprite> addTo(UISprite& layer);
    // Null outside the city.
    static Ref<WeekRating> holderOf(int corporation);

    // Starts the scores and the ranking for the process at 0 for every corporation, unless they are there.
    static void ensureScores();
    // Remembers the score for the process, and re-ranks the holders if they are there.
    static void setScore(int corporation, double score, bool is_home);
    // Corporation index to score; missing until the first has been read.
    static Value scores();
    // Pairs of corporation index and score, highest first; missing until the first has been read.
    static Value ranking();

    WeekRating(int corporation, const UISprite& place);

private:
    void showScore(const std::string& score);

    Ref<UISprite> corpbg_me_;
    Ref<UISprite> corp_label_;
};

}  // namespace apsis
