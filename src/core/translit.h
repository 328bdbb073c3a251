// Russian written in Latin letters, for the page names of statistics hits.
#pragma once

#include <string>
#include <string_view>

namespace apsis {

// The two directions follow different schemes, so they are not inverses of each other.
class Translit {
public:
    static std::string convertToTranslit(std::string_view text);
    static std::string convertFromTranslit(std::string_view text);
};

}  // namespace apsis
