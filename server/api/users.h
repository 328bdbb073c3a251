// Player records as commands read and write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis::server {

class World;

// The short records of those of the players who exist, each once, as the reader may see them.
Value shortRecords(World& world, const std::vector<std::string>& uids, std::string_view reader_uid);

// Copies the fields of `changes` into the record; null deletes.
void applyChanges(const Value& record, const Value& changes);

}  // namespace apsis::server
