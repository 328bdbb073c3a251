/*
 * Builds a pilot's face from a stack of part pictures under a slightly transparent spacesuit.
 * `constructVeskUI` either lists the pictures for an atlas or makes the sprite, and attaches a
 * `Face` that remembers the holder and the base part of each slot. `switchVeskUIMood` later finds
 * that attachment and swaps the pictures inside the holders. Base parts follow from a hash, while
 * mood parts are drawn at random.
 */
#include "game/battle/face_builders.h"

#include "assets/asset_man.h"
#include "core/array_util.h"
#include "core/number_util.h"
#include "data/artikul.h"
#include "game/battle/participant/pictures.h"

namespace apsis {

namespace {

// Sets the copies in a face atlas apart from the same pictures loaded for anything else.
constexpr const char* kFaceSuffix = "?c0";
constexpr double kSpacesuitAlpha = 0.9;

struct FaceLayer {
    // A view into `vesk_moodslots`, whose texts must outlive the face.
    std::string_view slot;
    Ref<UISprite> holder;
    std::string base_part;  // Empty for a slot that is bare.
};

struct Face {
    std::vector<FaceLayer> facelayers;
    double y_offset = 0;
    std::string vesk_mood;
};

// The mood-set file; it holds nothing until it has loaded.
class MoodSets {
public:
    MoodSets() : file_(zunAssetMan::assetJson(zunAssetMan::getFullUrl(battlePictureUrl("vesk_moodsets")))) {}

    // Warns only once the file has loaded. Before that the result is nil without a word, and a
    // face built from it has only its spacesuit.
    Value faceSet(const std::string& name) const {
        if (file_.isRecord() && file_[name].isNil()) zunMixins::WARN("vesk_defns faceset notfound", name);
        return file_[name];
    }
    Value mood(std::string_view name) const { return file_[name]; }
    bool isLoaded() const { return file_.isRecord(); }

    // Empty for an id that names no part.
    std::string picture(const Value& id) const {
        const std::string path = file_["refs_vesk"][id.textOr()].textOr();
        // The suffix is not added to an empty path, because callers take an empty text to mean
        // that there is no picture.
        return path.empty() ? path : path + kFaceSuffix;
    }
    // Picked by the face's hash alone, so that its owner wears it on every screen.
    std::string basePart(const Value& face_set, const std::string& hash, std::string_view slot) const {
        // The slot's name goes into the checksum, so one face draws separately for each slot. An
        // empty list has to leave early, as its last index would be -1.
        const auto parts = face_set[slot].items();
        if (parts.empty()) return {};
        const int last = static_cast<int>(parts.size()) - 1;
        return picture(
            parts[zunNumberUtil::randomIntegerDx(0, last, zunNumberUtil::crc16(hash + std::string(slot)))]);
    }

private:
    Value file_;
};

void listPictures(FaceAtlas& atlas, const std::string& spacesuit, const Value& face_set,
                  const std::string& hash) {
    // The first face listed names the atlas; further faces put into the same atlas keep that key.
    if (atlas.meh_atlas_key.empty()) atlas.meh_atlas_key = hash;
    const auto list = [&atlas](const std::string& picture) {
        if (picture.empty()) return;
        atlas.atlas_mapper[picture] = atlas.meh_atlas_key;
        atlas.atlas_reslist.push_back(picture);
    };

    list(spacesuit);
    if (face_set.isNil()) return;
    const MoodSets sets;
    for (const std::string_view slot : FaceBuilders::vesk_moodslots)
        list(sets.basePart(face_set, hash, slot));
    // The parts of every mood are listed, since a later switch picks among them at random and may
    // need any of them.
    for (const std::string_view mood : FaceBuilders::vesk_moodtypes) {
        for (const std::string_view slot : FaceBuilders::vesk_moodslots) {
            for (const Value& id : sets.mood(mood)[slot].items()) list(sets.picture(id));
        }
    }
}

void showPart(const Ref<UISprite>& holder, const std::string& picture, double y_offset) {
    while (holder->numChildren() > 0) UISprite::unchild(holder->childAt(0));
    if (picture.empty()) return;
    // The place is the shift read from the picture's name plus the face's own vertical offset.
    addAt(holder, centredPicture(picture), zunAssetMan::assetNameExtractShift(picture) + Point(0, y_offset));
}

}  // namespace

// Null if the capsule has no suit picture or the mechanic no face set, and also when an atlas is
// given, because then the pictures are only listed.
Ref<UISprite> FaceBuilders::constructVeskUI(const TArtikul* capsule, const TArtikul* mechanic,
                                            const std::string& owner_id, const FaceOptions& options) {
    const std::string suit_path = itemPictureUrl(capsule, "meh_skaf");
    const std::string set_name = itemPictureUrl(mechanic, "vesk_faceset");
    if (suit_path.empty() || set_name.empty()) return nullptr;

    const std::string spacesuit = suit_path + kFaceSuffix;
    // Another suit, face set, owner or mechanic can change the base parts; the same four give the
    // same face again.
    const std::string hash = spacesuit + set_name + owner_id + std::to_string(mechanic->artikul_id);
    const MoodSets sets;
    const Value face_set = sets.faceSet(set_name);
    if (options.atlas) {
        listPictures(*options.atlas, spacesuit, face_set, hash);
        return nullptr;
    }

    const auto sprite = UISprite::create("pilot face");
    Face& face = sprite->attachment<Face>();
    face.y_offset = options.center_yoff.value_or(kVeskui_yoff);
    if (!face_set.isNil()) {
        for (const std::string_view slot : vesk_moodslots) {
            // A bare slot gets its holder too, so that a mood can fill it later at the right
            // depth.
            face.facelayers.push_back(
                {slot, addAt(sprite, UISprite::create()), sets.basePart(face_set, hash, slot)});
            showPart(face.facelayers.back().holder, face.facelayers.back().base_part, face.y_offset);
        }
    }
    addAt(sprite, centredPicture(spacesuit), {0, face.y_offset})->setAlpha(kSpacesuitAlpha);
    return sprite;
}

void FaceBuilders::switchVeskUIMood(const Ref<UISprite>& sprite, const std::string& mood) {
    Face* face = sprite ? sprite->findAttachment<Face>() : nullptr;
    if (!face) return;
    // The mood is noted before the file is checked, so `getVeskUIMood` reports it even if the
    // pictures could not change yet.
    face->vesk_mood = mood;
    const MoodSets sets;
    if (!sets.isLoaded()) return;
    for (const FaceLayer& layer : face->facelayers) {
        // A slot for which the mood offers no part returns to its base part, so nothing of the
        // former mood remains. Setting the same mood again may draw other parts.
        const std::string part = sets.picture(zunArrayUtil::randomArrayItem(sets.mood(mood)[layer.slot]));
        showPart(layer.holder, part.empty() ? layer.base_part : part, face->y_offset);
    }
}

// Empty for a null sprite, for one that is not a face, and until a mood has been set.
std::string FaceBuilders::getVeskUIMood(const Ref<UISprite>& sprite) {
    const Face* face = sprite ? sprite->findAttachment<Face>() : nullptr;
    return face ? face->vesk_mood : std::string();
}

}  // namespace apsis
