// The markup of rich texts, and the promise that another player's text brings none with it.
#include "scene/styled_text.h"
#include "support/target.h"
#include "ui/markup.h"

void apsis::fuzz(const std::string& input) {
    const StyledText styled = StyledText::html(input, {});
    for (const StyledText::Character& character : styled.characters) {
        insist(character.format < styled.formats.size(), "a character has no format");
    }
    for (const StyledText::Tag& tag : styled.tags) tagAttribute(tag.text, "respic");

    const StyledText neutral = StyledText::html(neutralizeMarkup(input), {});
    insist(neutral.tags.empty() && neutral.formats.size() == 1, "a tag has survived neutralizing");
    insist(neutralizeMacros(input).find("%(") == std::string::npos, "a macro has survived neutralizing");
    neutralizePicture(input);
}
