/*
 * Finds sprites by text tags through one flat list, with a record for each tagged sprite, searched
 * from front to back. A record holds its sprite weakly and is dropped by a removal action that the
 * first tag installs. Visibility queues build on this: a queue is a tag, and a time stamp attached
 * to the sprite tells which member joined last.
 */
#include "display/container_tags.h"

#include <algorithm>

#include "core/time_util.h"

namespace apsis {

namespace {

struct TagRecord {
    Weak<UISprite> sprite;
    std::vector<std::string> tags;

    bool holds(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }
};

struct QueueMember {
    std::int64_t visq_ts = 0;
};

// In the order in which the sprites got their first tag.
std::vector<TagRecord>& registry() {
    static std::vector<TagRecord> records;
    return records;
}

// The pointer leads into the vector, so it is good only until a record is added or erased.
TagRecord* recordOf(const UISprite* sprite) {
    for (TagRecord& record : registry()) {
        if (record.sprite.is(sprite)) return &record;
    }
    return nullptr;
}

// The next sprite whose tags count, or null. A parent of another kind ends the chain.
UISprite* nextInChain(const UISprite& sprite, bool include_parents) {
    return include_parents ? dynamic_cast<UISprite*>(sprite.parent()) : nullptr;
}

void showNewestOf(std::string_view queue) {
    Ref<UISprite> newest;
    std::int64_t newest_ts = 0;
    // The stamps decide, not the order of the list: a sprite that had some other tag earlier
    // stands further forward than its time of joining. With stamps 100, 300, 200 the second is
    // shown.
    for (const Ref<UISprite>& member : ContainerTags::getContainers(queue)) {
        member->setVisible(false);
        const std::int64_t joined = member->attachment<QueueMember>().visq_ts;
        // Of those that joined in one millisecond, the last holds the modality lock.
        if (joined < newest_ts) continue;
        newest = member;
        newest_ts = joined;
    }
    if (newest) newest->setVisible(true);
}

}  // namespace

void ContainerTags::tagContainer(const Ref<UISprite>& sprite, std::string_view tag) {
    if (!sprite) return;
    if (TagRecord* record = recordOf(sprite.get())) {
        if (!record->holds(tag)) record->tags.emplace_back(tag);
        return;
    }
    // A new record brings its removal action with it; further tags join the same record and need
    // no other.
    registry().push_back({sprite, {std::string(tag)}});
    sprite->addOnRemovedFromStage([](UISprite& leaving) { untagContainer(&leaving); });
}

std::vector<Ref<UISprite>> ContainerTags::getContainers(std::string_view tag) {
    std::vector<Ref<UISprite>> found;
    if (tag.empty()) return found;
    for (const TagRecord& record : registry()) {
        // The result holds strong references, so the sprites outlive the caller's loop even if it
        // removes them.
        if (!record.sprite.expired() && record.holds(tag)) found.push_back(record.sprite.lock());
    }
    return found;
}

Ref<UISprite> ContainerTags::getContainer(std::string_view tag) {
    const std::vector<Ref<UISprite>> found = getContainers(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<std::string> ContainerTags::containerTags(const Ref<UISprite>& sprite, bool include_parents) {
    std::vector<std::string> tags;
    // The sprite's own tags come first, then those of its parents going outwards. A tag that both
    // carry appears twice.
    for (const UISprite* link = sprite.get(); link; link = nextInChain(*link, include_parents)) {
        if (const TagRecord* record = recordOf(link)) {
            tags.insert(tags.end(), record->tags.begin(), record->tags.end());
        }
    }
    return tags;
}

bool ContainerTags::hasTag(const Ref<UISprite>& sprite, std::string_view tag, bool include_parents) {
    for (const UISprite* link = sprite.get(); link; link = nextInChain(*link, include_parents)) {
        const TagRecord* record = recordOf(link);
        if (record && record->holds(tag)) return true;
    }
    return false;
}

bool ContainerTags::untagContainer(const Ref<UISprite>& sprite) {
    if (!sprite) return false;
    // Records of sprites that no longer exist are swept out on the way. The result says that a
    // sprite was given, not that it had tags.
    std::erase_if(registry(), [&](const TagRecord& record) {
        return record.sprite.expired() || record.sprite.is(sprite.get());
    });
    return true;
}

int ContainerTags::untagContainersByTag(std::string_view tag) {
    // Works on a copy, because each untagging erases from the registry.
    const std::vector<Ref<UISprite>> tagged = getContainers(tag);
    for (const Ref<UISprite>& sprite : tagged) untagContainer(sprite);
    return static_cast<int>(tagged.size());
}

void ContainerTags::attachVisibilityQueue(const Ref<UISprite>& sprite, std::string_view queue) {
    if (!sprite) return;
    // Hiding comes before the sprite is shown below, so one that is already in the queue ends up
    // visible as the newest.
    for (const Ref<UISprite>& member : getContainers(queue)) member->setVisible(false);
    sprite->attachment<QueueMember>().visq_ts = zunTimeUtil::getTickMs();
    tagContainer(sprite, queue);
    sprite->setVisible(true);
    // The tagging's own removal action comes first, so the leaving sprite is out of the queue by then.
    sprite->addOnRemovedFromStage([queue = std::string(queue)] { showNewestOf(queue); });
}

}  // namespace apsis
