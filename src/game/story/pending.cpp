/*
 * Gives plain results without doing any work: starting a talk answers false, the asset map is a
 * new empty record, and asking for an interpreter ends the process.
 */
#include "game/story/comix_toc.h"

namespace apsis {

bool ComixTOC::initScreenplay(const TalkStatus&, bool) {
    return false;
}
bool ComixTOC::initScreenplayRaw(std::string_view, bool) {
    return false;
}
Value StoryIndex::getStorylineAssetmap() {
    return Value::record();
}
void StoryScripts::executeTavi(const Value&, Interpreter&, const std::string&) {}
Interpreter& StoryScripts::getTavi(Value, const Value&, const Value&, const Value&) {
    std::abort();
}
GameComix_v2& GameComix_v2::inst() {
    static GameComix_v2 player;
    return player;
}
void GameComix_v2::stopScreenplay(bool) {}

}  // namespace apsis
