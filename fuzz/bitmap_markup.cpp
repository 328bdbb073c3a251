// The light markup of bitmap-font texts, with a tag of each kind added to the built-in ones.
#include "support/target.h"
#include "ui/bitmap_text_format.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using apsis::PDBitmapFontTextFormat;
    PDBitmapFontTextFormat::addTag({.tag = "[r]", .push_style = apsis::GlyphStyle{.scale = 2}});
    PDBitmapFontTextFormat::addTag({.tag = "[/r]", .ends_style = true});
    PDBitmapFontTextFormat::addTag({.tag = "[wait", .replacement = "…", .cutTill = "]"});
    return 0;
}

void apsis::fuzz(const std::string& input) {
    make<PDBitmapFontTextFormat>(make<BitmapFont>())->parseText2HTMLStyles(input);
}
