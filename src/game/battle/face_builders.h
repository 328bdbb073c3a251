// Pilot faces. A face is put together from the parts that the mood-set file lists, picked by a hash of its
// owner, so it is the same on every screen; a mood swaps some of them. Call these through `BattleItemPlayer`.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/sprite.h"

namespace apsis {

class TArtikul;

// Collects the pictures of faces, for a preload to pack into one atlas.
struct FaceAtlas {
    std::string meh_atlas_key;  // The atlas's name. When empty, the first face's hash is written here.
    std::map<std::string, std::string, std::less<>> atlas_mapper;  // Picture to atlas, for `image_atlas`.
    std::vector<std::string> atlas_reslist;                        // May name a picture more than once.
};

struct FaceOptions {
    FaceAtlas* atlas = nullptr;  // Only list the face's pictures there, and make no sprite.
    // How far below the sprite's origin the reference point lies. The head is centred 130 px above that
    // point.
    std::optional<double> center_yoff;
};

class FaceBuilders {
public:
    static constexpr const char* kMoodBlink = "vesk_emo_blink";
    static constexpr const char* kMoodDead = "vesk_emo_dead";
    static constexpr const char* kMoodAngry = "vesk_emo_angry";
    static constexpr const char* kMoodSad = "vesk_emo_sad";
    static constexpr const char* kMoodSurprised = "vesk_emo_sur";
    static constexpr const char* kMoodHappy = "vesk_emo_happy";

    // In drawing order, bottom first.
    static constexpr std::array<std::string_view, 8> vesk_moodslots = {
        "facebase", "nose", "mouth", "eye", "eyebrow", "facefeat", "hair", "hairfeat"};
    static constexpr std::array<std::string_view, 6> vesk_moodtypes = {
        kMoodBlink, kMoodDead, kMoodAngry, kMoodSad, kMoodSurprised, kMoodHappy};
    static constexpr double kVeskui_yoff = 120;

    // The pilot in the capsule's spacesuit. Null when either item is missing or lacks its part of the face.
    static Ref<UISprite> constructVeskUI(const TArtikul* capsule, const TArtikul* mechanic,
                                         const std::string& owner_id, const FaceOptions& options = {});
    // The empty mood, like any that the file lacks, restores the base face.
    static void switchVeskUIMood(const Ref<UISprite>& face, const std::string& mood = {});
    static std::string getVeskUIMood(const Ref<UISprite>& face);
};

}  // namespace apsis
