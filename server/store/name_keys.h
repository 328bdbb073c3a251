// What a reader sees of a name that others read, a player's nick or a clan's title: whether it holds
// characters that show nothing, or change how the rest shows, and when two names are one.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

// A name holds letters, marks on them, numbers, spaces, punctuation and the symbols of a keyboard. Anything
// else may show nothing or change how the rest shows: controls, format and bidirectional characters, those
// that are unassigned or private, those that a renderer may leave out, other symbols, and a mark that
// stands on no letter or is repeated on one.
bool holdsHiddenCharacters(std::string_view name);
// The name as it is kept and shown: without what it may not hold, with every kind of space, and every run
// of them, one space, and none at its ends.
std::string plainName(std::string_view name);

// Two names are one when a reader cannot tell them apart: when they differ only in case, in their spaces
// (of which every kind, and every run, is one, and those at the ends none), in accents, or in characters
// that look alike, as Unicode's table of confusables lists them (letters of other scripts, full-width forms,
// digits that pass for letters). Й is a letter of its own, not И with an accent; Ё is Е, as Russian is often
// written. A name is compared in its compatibility form both as it is written and in lower case, since "Н"
// passes for "H" where "н" does not for "h".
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
