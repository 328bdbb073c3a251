// What a reader sees of a name that others read, a player's nick or a clan's title: whether it holds
// characters that show nothing, or change how the rest shows, and when two names are one.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

// Controls, format and bidirectional characters, those that are unassigned or private, and those that
// show nothing or are unlikely to show, such as a mark repeated on one letter.
bool holdsHiddenCharacters(std::string_view name);
std::string withoutHiddenCharacters(std::string_view name);

// Two names are one when a reader cannot tell them apart: when they differ only in case, in the blanks
// around them, in accents, or in characters that look alike, as Unicode's table of confusables lists them
// (letters of other scripts, full-width forms, digits that pass for letters). A name is compared in its
// compatibility form both as it is written and in lower case, since "Н" passes for "H" where "н" does
// not for "h".
struct NameKeys {
    std::string by_case;
    std::string by_look;
};
// Both empty for a name of nothing but blanks.
NameKeys nameKeys(std::string_view name);
bool isSameName(const NameKeys& a, const NameKeys& b);

// Names whose keys were made by other rules, or from other tables of Unicode's, must be keyed anew.
std::string nameKeyRules();

}  // namespace apsis::server
