// A bitmap font of solid blocks, whose layouts can be worked out by eye: every letter is 10 wide, a blank or
// a dot 5, a line 20 high, and "b" after "a" is kerned by -2. The rocket, beyond the first 64K code points,
// is a letter too.
#pragma once

#include <fmt/format.h>

#include "scene/bitmap.h"
#include "scene/bitmap_font.h"
#include "scene/xml.h"

namespace apsis {

inline Ref<BitmapFont> blockFont() {
    std::string xml =
        "<font><info face='blocks' size='20'/><common lineHeight='20' base='16'/>"
        "<char id='32' xadvance='5'/><char id='46' width='3' height='3' xadvance='5'/>"
        "<kerning first='97' second='98' amount='-2'/>";
    for (const char32_t letter : std::u32string_view(U"abcя🚀")) {
        xml += fmt::format("<char id='{}' width='8' height='8' yoffset='8' xadvance='10'/>", int(letter));
    }
    const auto page = make<Bitmap>(8, 8);
    page->fillRect({0, 0, 8, 8}, kWhite);
    return BitmapFont::parse(page, *XmlNode::parse(xml + "</font>"));
}

}  // namespace apsis
