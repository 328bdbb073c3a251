// The reader's place in a talk: an index, then a branch name and an index for each branch entered.
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

class Tip {
public:
    // Starts at the first phrase. The core state's "_tip" always shows the place.
    Tip(Value talk, Value core_state);

    // Null past the end.
    Value phrase() const;

    // Searches for the label, if one is given, then moves on by `offset` phrases and gives the one there. A
    // label that is not found moves nothing and gives null.
    //
    // "name" is the phrase labelled so in the nearest list around the tip, "name.branch" the start of its
    // branch, and ".branch" that of the current phrase's branch.
    Value advanceTipToNextPhrase(int offset, std::string_view atLabel = {});
    // To the label; to the next phrase when there is no such label, or none is given.
    void follow(std::string_view label);

    // As JSON: [4,"yes",0].
    std::string toString() const;

private:
    using Path = Value::List;

    Value at(const Path& path) const;
    void moveTo(Path path);
    void step();
    bool search(std::string_view label);
    // Points the path's last step at the target, if the list that it is in has one.
    bool searchLevel(Path& path, const std::string& name, const std::string& branch) const;

    const Value talk_;
    const Value core_state_;
    Path path_;
};

}  // namespace apsis
