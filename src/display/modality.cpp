/*
 * Holds the lock tags as a stack and leaves it to `ContainerTags` to tell which sprites carry
 * them. A sprite is shut out when neither it nor its chain of parents has the top tag or the
 * exempt one.
 */
#include "display/modality.h"

#include "display/container_tags.h"

namespace apsis {

namespace {

constexpr std::string_view kExemptTag = "modal*";

std::vector<std::string>& lockStack() {
    static std::vector<std::string> tags;
    return tags;
}

}  // namespace

std::string Modality::modalityNewTag() {
    static int modalinc = 0;
    return "modal_" + std::to_string(++modalinc);
}

std::string Modality::modalityLock(const Ref<UISprite>& sprite, std::string_view tag) {
    std::string lock = tag.empty() ? modalityNewTag() : std::string(tag);
    // Without a sprite nothing could carry the tag, so it is not put on the stack.
    if (!sprite) return lock;
    // Locking a tag again moves it to the top and keeps it there once.
    std::erase(lockStack(), lock);
    lockStack().push_back(lock);
    ContainerTags::tagContainer(sprite, lock);
    sprite->addOnRemovedFromStage([lock](UISprite& leaving) { modalityUnlock(&leaving, lock); });
    return lock;
}

void Modality::modalityUnlock(const Ref<UISprite>& sprite, std::string_view tag) {
    ContainerTags::untagContainer(sprite);
    // Removes the tag wherever it lies, so a lower lock can go before the ones above it.
    std::erase(lockStack(), std::string(tag));
}

void Modality::modalityIgnor(const Ref<UISprite>& sprite) {
    ContainerTags::tagContainer(sprite, kExemptTag);
}

bool Modality::modalityIsLocked(const Ref<UISprite>& sprite) {
    if (lockStack().empty()) return false;
    return !ContainerTags::hasTag(sprite, kExemptTag, true) &&
           !ContainerTags::hasTag(sprite, lockStack().back(), true);
}

const std::vector<std::string>& Modality::modalLockTags() {
    return lockStack();
}

}  // namespace apsis
