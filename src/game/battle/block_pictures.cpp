/*
 * Turns a material's name into sprites by way of its record in `ConstantsZQ::BFE_BLOCK_UI`, with
 * separate paths for decor and for blocks. An unknown name yields null in battle and a coloured
 * quad in the editor. The picture of a block carries a `BlockPictureInfo` with the picture name
 * that was picked, and a companion made later reads that name, so the two match.
 */
#include "game/battle/block_pictures.h"

#include "assets/asset_man.h"
#include "core/array_util.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "data/game_db.h"
#include "display/plain_images.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/pictures.h"

namespace apsis {
namespace {

using Use = BlockPictures::Use;

constexpr double kSlotSize = BlockPictures::kPaletteSlot;
constexpr Color kOpaque = 0xFF000000;

// The pick may change from call to call once a list holds several names, so call this once per
// picture and keep the result.
std::string pictureName(const std::string& material, const BlockLook& look) {
    if (look.alt_respics.empty()) return material;
    return zunArrayUtil::randomArrayItem(look.alt_respics, zunNumberUtil::randomInteger(0, 1000));
}

std::string mappedUrl(const std::string& picture_name) {
    return battlePictureUrl("blk:" + picture_name);
}

Ref<UISprite> fittedIntoSlot(const std::string& url) {
    const Ref<UISprite> sprite = UISprite::create();
    sprite->freezeDimensions(kSlotSize, kSlotSize);
    sprite->loadImage(
        url, {.fit_fracpos = FitPosition{}, .fit_size = FITSIZE_ALWAYS, .hh = kSlotSize, .ww = kSlotSize});
    return sprite;
}

Ref<UISprite> decorPicture(const std::string& material, const BlockLook& look, double angle, Point scale,
                           Use use) {
    // Decor with a list of its own, such as `dc_fieldend`, comes from the picture map. Other decor
    // is a file named after the material: `dc_decor1` gives an address that ends in
    // "dc_decor1.png?v1c".
    const bool is_mark = !look.alt_respics.empty();
    const std::string url =
        is_mark ? mappedUrl(pictureName(material, look))
                : zunAssetMan::getFullUrl(GameDBv3::getUserGameParamS(nullptr, "_zqdecors_url") + material +
                                          ".png?v" + BlockPictures::DEC_VER);
    if (url.empty()) return nullptr;
    if (use == Use::kEditorPalette) return fittedIntoSlot(url);

    const Ref<UISprite> sprite = centredPicture(url);
    // A mark ignores the scale and the angle that were passed in.
    if (!is_mark) {
        sprite->setScale(scale.x, scale.y);
        sprite->setRotation(angle);
    }
    return sprite;
}

Ref<UISprite> blockPicture(const std::string& material, const BlockLook& look, double angle, double radius,
                           Point stretch) {
    const std::string name = pictureName(material, look);
    const std::string url = mappedUrl(name);
    if (url.empty()) {
        zunMixins::WARN("Not found elem_mat: ", Value::list({name, material}));
        return nullptr;
    }
    const Ref<UISprite> sprite = centredPicture(url);
    // Pins the size at the width that goes into `initial_ww` below, by which `scaleFor` divides.
    sprite->freezeDimensions(sprite->ww(), sprite->hh());
    const BlockPictureInfo& info = sprite->attachment<BlockPictureInfo>() = {
        .mat = material,
        .elem_mat = name,
        .rad = radius,
        .initial_ww = static_cast<double>(sprite->ww()),
        .elem_ww_scl = look.alt_scale,
        .elem_ww_dec = look.alt_zazor,
    };
    // A picture 110 wide with a margin of 10, for a radius of 25, gets 25 / ((110 - 10) / 2) =
    // 0.5. The picture must be wider than its margin.
    const double scale = info.scaleFor(radius);
    sprite->setScale(scale * stretch.x, scale * stretch.y);
    sprite->setRotation(angle);
    return sprite;
}

Ref<UISprite> unknownMaterial() {
    const Ref<UISprite> quad = UISprite::wrapAround("gen://dummy_with(color:#aaff0000)", 0, 0, 0.5, 0.5);
    quad->freezeDimensions();
    return quad;
}

}  // namespace

BlockPictures::Built BlockPictures::createBattleBlock(const std::string& elem_mat, double elem_ang,
                                                      double elem_rad, Use forEdit, Point stretch) {
    const bool for_editor = forEdit != Use::kBattle;
    const BlockLook* look = ConstantsZQ::BFE_BLOCK_UI.find(elem_mat);
    if (!look) return {.picture = for_editor ? unknownMaterial() : nullptr};
    // Decor has no radius of its own, so the value multiplies the stretch: 1 with a stretch of {1,
    // 1} leaves the picture at its natural size.
    if (look->isDecor())
        return {.picture = decorPicture(elem_mat, *look, elem_ang, stretch * elem_rad, forEdit)};

    Built built = {.picture = blockPicture(elem_mat, *look, elem_ang, elem_rad, stretch)};
    if (for_editor && !look->tex_obv.empty()) {
        // The table's colours have no alpha, so the top byte is filled in here: 0x001349 becomes
        // 0xFF001349.
        const Ref<Image> square =
            PlainImages::constructColoredImage(kOpaque | look->tex_obv[0], kSlotSize, kSlotSize);
        built.swatch = UISprite::wrapAroundImage(square, 0, 0, 0.5, 0.5);
    }
    return built;
}

// Place, scale and rotation are copied once, so a block that moves later does not take its
// companion along. Decor has no `BlockPictureInfo` and therefore gets null.
Ref<UISprite> BlockPictures::createBlockCompanion(const UISprite& block, std::string_view kind) {
    const BlockPictureInfo* info = block.findAttachment<BlockPictureInfo>();
    const std::string url = info ? mappedUrl(info->elem_mat + ":" + std::string(kind)) : "";
    if (url.empty()) return nullptr;
    const Ref<UISprite> companion = centredPicture(url);
    companion->setPosition(block.position());
    companion->setScale(block.scaleX(), block.scaleY());
    companion->setRotation(block.rotation());
    return companion;
}

}  // namespace apsis
