/*
 * Keeps one table of markup tags for the whole program and uses it to strip tags out of a text
 * while noting the style of each remaining character. `addTag` puts entries into that table, and
 * `parseText2HTMLStyles` asks it for a match at each position. The styles are stored by UTF-16
 * unit, so a parse must come before anything that reads `additional_style_perchar`, and the next
 * parse overwrites them.
 */
#include "ui/bitmap_text_format.h"

#include <cmath>
#include <deque>
#include <map>

#include "base/text.h"

namespace apsis {
namespace {

TextTag colorTag(const char* tag, Color color) {
    return {.tag = tag, .push_style = GlyphStyle{.color = color}};
}
TextTag closingTag(const char* tag) {
    return {.tag = tag, .ends_style = true};
}

// Entries are tried from the front, so the catch-all "<" has to stay behind the full tags it would
// otherwise swallow.
class TagTable {
public:
    void add(TextTag tag) {
        TAGS.push_front(std::move(tag));
        // The index lists entries in table order, so it is dropped here and rebuilt by the next
        // `match`.
        by_first_byte_.clear();
    }

    // The first entry that `text` begins with.
    const TextTag* match(std::string_view text) {
        // `text` must not be empty, as its first byte picks the candidates.
        if (by_first_byte_.empty()) {
            for (const TextTag& entry : TAGS) by_first_byte_[entry.tag[0]].push_back(&entry);
        }
        const auto candidates = by_first_byte_.find(text[0]);
        if (candidates == by_first_byte_.end()) return nullptr;
        for (const TextTag* entry : candidates->second) {
            if (text.starts_with(entry->tag)) return entry;
        }
        return nullptr;
    }

private:
    // clang-format off
    std::deque<TextTag> TAGS = {
        colorTag("<white>", 0xFFFFFF), closingTag("</white>"),
        colorTag("<black>", 0x000000), closingTag("</black>"),
        colorTag("<red>", 0xFF0000), closingTag("</red>"),
        colorTag("<green>", 0x00FF00), closingTag("</green>"),
        colorTag("<blue>", 0x0000FF), closingTag("</blue>"),
        {.tag = "<b>", .push_style = GlyphStyle{.bold = 1}}, closingTag("</b>"),
        {.tag = "<br>", .replacement = "\n"},
        {.tag = "<", .cutTill = ">"},
        {.tag = "''", .replacement = "\""},
    };
    // clang-format on
    std::map<char, std::vector<const TextTag*>> by_first_byte_;
};

TagTable& tagTable() {
    static TagTable table;
    return table;
}

// For "<i>x" the catch-all finds ">" at 2 and steps past it, giving 3. Without a ">" just the tag
// itself is matched.
size_t matchLength(const TextTag& entry, std::string_view text) {
    size_t end = entry.cutTill.empty() ? text.npos : text.find(entry.cutTill);
    if (end == text.npos) return entry.tag.size();
    nextCodePoint(text, end);
    return end;
}

}  // namespace

PDBitmapFontTextFormat::PDBitmapFontTextFormat(Ref<BitmapFont> font, double size, Color color,
                                               TextAlign align, double leading)
    : font(font ? font : BitmapFont::fallback()), size(size), color(color), align(align), leading(leading) {}

void PDBitmapFontTextFormat::addTag(TextTag tag_def) {
    if (!tag_def.tag.empty()) tagTable().add(std::move(tag_def));
}

double PDBitmapFontTextFormat::scale() const {
    return std::isnan(size) ? 1 : size / font->size();
}

std::string PDBitmapFontTextFormat::parseText2HTMLStyles(const std::string& markup) {
    std::string text = markup;
    std::optional<GlyphStyle> active;
    additional_style_perchar.clear();
    for (size_t position = 0; position < text.size();) {
        const std::string_view rest = std::string_view(text).substr(position);
        if (const TextTag* entry = tagTable().match(rest)) {
            // `rest` views the old text and is stale after this line.
            text.replace(position, matchLength(*entry, rest), entry->replacement);
            if (entry->push_style || entry->ends_style) active = entry->push_style;
            // With nothing put in, the same position is matched again, which handles adjacent
            // tags. Otherwise the replacement's first character is taken as plain text below.
            if (entry->replacement.empty()) continue;
        }
        // A character beyond the first 64K gets two entries.
        const int units = units16(nextCodePoint(text, position));
        additional_style_perchar.insert(additional_style_perchar.end(), units, active);
    }
    return text;
}

}  // namespace apsis
