/*
 * Keeps a table indexed by state number and a weak handle to the sprite last made from it. A
 * change runs in order: `select` moves to the state and detaches the old sprite, `makePicture`
 * builds the new one for the caller to add, and `placeOn` positions it while it is alive.
 */
#include "ui/state_pictures.h"

#include "display/align_util.h"

namespace apsis {

void StatePictures::define(int state, std::optional<std::string> picture, Point at) {
    if (state < 0) return;
    // Gives state 0 an empty name, so that `next` can stop there even if nobody defines it.
    if (entries_.empty()) entries_.push_back({std::string()});
    if (state >= static_cast<int>(entries_.size())) entries_.resize(state + 1);
    entries_[state] = {std::move(picture), at};
}

int StatePictures::next() const {
    const int count = static_cast<int>(entries_.size());
    if (count == 0) return state_;
    // With states 0 and 2 defined, 0 leads to 2, and 2 wraps round to 0.
    for (int state = std::max(state_ + 1, 0) % count; state < count; ++state) {
        if (entries_[state].picture) return state;
    }
    return 0;
}

bool StatePictures::select(int state) {
    if (entries_.empty() || state == state_) return false;
    state_ = state;
    UISprite::unchild(shown_.lock());
    return true;
}

Ref<UISprite> StatePictures::makePicture() {
    const Entry* entry = current();
    if (!entry || entry->picture.value_or("").empty()) return nullptr;
    const Ref<UISprite> picture = UISprite::wrapAround(*entry->picture);
    shown_ = picture;
    return picture;
}

void StatePictures::placeOn(const Rect& background) const {
    const Ref<UISprite> picture = shown_.lock();
    if (!picture) return;
    const Point at = current() ? current()->at : kCentre;
    picture->setPosition(zunAlignUtil::rectToRectPos(picture->bounds(), 0.5, 0.5, background, at.x, at.y));
}

const StatePictures::Entry* StatePictures::current() const {
    return state_ >= 0 && state_ < static_cast<int>(entries_.size()) ? &entries_[state_] : nullptr;
}

}  // namespace apsis
