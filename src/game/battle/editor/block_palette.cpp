/*
 * Builds a bar with one button for each tab and a paged list of block samples under them. A tab
 * button calls `updatePanel`, which makes the slots of that tab anew and swaps the whole list, so
 * no slot outlives a change of tab on the panel. A tap on a sample hands its material to the
 * callback given at construction.
 */
#include "game/battle/editor/block_palette.h"

#include "core/configs.h"
#include "core/i18n.h"
#include "game/battle/block_pictures.h"
#include "game/battle/constants_zq.h"
#include "ui/button.h"
#include "ui/hinting.h"
#include "ui/list.h"

namespace apsis {
namespace {

constexpr int kPanelHeight = 185;
constexpr int kListMargin = 150;
constexpr double kSlotSize = BlockPictures::kPaletteSlot;
constexpr int kSlotsOnPage = 6;
constexpr double kTabStep = 120;
constexpr double kSampleRadius = 40;

// A material without a hint text gets no button. The index becomes part of the hint's id, so that
// each slot toggles a hint of its own.
void addHelpButton(const Ref<UISprite>& slot, const std::string& mat, int index) {
    const std::string text = _lh("HINT.BFE.BLOCK:" + mat, {}, "");
    if (text.empty()) return;
    const Ref<UIButton> help = UIButton::create({}, "btmini_help");
    help->setScale(0.7);
    help->setOnClick(whileAlive(slot, [text, index](UISprite& target) {
        UIHinting::toggleHint("bfeb" + std::to_string(index), &target, {text},
                              {.hint_align = UIHinting::HINT_DIR_ATTOP});
    }));
    slot->addChildAligned(help, 0.5, 1, 0, 4);
}

}  // namespace

BlockPalette::BlockPalette(OnPick on_pick) : UISprite("block palette"), on_pick_(std::move(on_pick)) {
    const Ref<UISprite> bar = wrapAround(
        fmt::format("gen://dummy_ww{}_hh{}_with(color:#000000)", zunConfigs::STAGE_W, kPanelHeight));
    addChild(bar);
    freezeDimensions(zunConfigs::STAGE_W, kPanelHeight);

    int tab = 0;
    for (const std::string_view key : ConstantsZQ::BFE_BLOCK_TABS) {
        // The lambda copies `tab` before the next line increments it, so each button keeps its own
        // number.
        const auto show = whileAlive(this, [tab](BlockPalette& palette) { palette.updatePanel(tab); });
        // The division is of whole numbers: five tabs give offsets of -240, -120, 0, 120 and 240.
        const double offset = (tab++ - std::ssize(ConstantsZQ::BFE_BLOCK_TABS) / 2) * kTabStep;
        addChildAligned(UIButton::create(_l(key), "artkslot_btn", {.color = "def", .onOk = show}), 0.5, 0,
                        offset, 28);
    }
    updatePanel(0);
}

// Null when the material has no picture; `updatePanel` then leaves it out. The index must be
// within `BFE_BLOCK_LIST`, and the material needs an entry in the table of looks.
Ref<UISprite> BlockPalette::makeSlot(int index) const {
    const std::string& mat = ConstantsZQ::BFE_BLOCK_LIST[index];
    const auto built =
        BlockPictures::createBattleBlock(mat, 0, kSampleRadius, BlockPictures::Use::kEditorPalette);
    if (!built.picture) {
        zunMixins::ALERT("No sprite for " + mat);
        return nullptr;
    }
    const Ref<UISprite> slot = create("slot " + mat);
    slot->freezeDimensions(kSlotSize, kSlotSize, true);
    slot->addChild(built.picture);
    if (!ConstantsZQ::BFE_BLOCK_UI.find(mat)->isDecor())
        built.picture->setPosition(kSlotSize / 2, kSlotSize / 2);
    if (built.swatch) {
        built.swatch->setScale(0.2);
        built.swatch->setPosition(kSlotSize / 2, kSlotSize / 2);
        slot->addChild(built.swatch);
    }
    // The handler holds copies of the callback and the material, so it needs neither the palette
    // nor the slot.
    UIButton::addOnTap(built.picture, [on_pick = on_pick_, mat] { on_pick(mat); }, {.useHandCursor = true});
    addHelpButton(slot, mat, index);
    return slot;
}

void BlockPalette::updatePanel(int tab) {
    ContentList slots;
    // `i` counts through the whole list and not through the tab, which keeps the hint ids distinct
    // from tab to tab.
    for (int i = 0; i < std::ssize(ConstantsZQ::BFE_BLOCK_LIST); ++i) {
        if (ConstantsZQ::BFE_BLOCK_UI.find(ConstantsZQ::BFE_BLOCK_LIST[i])->ui_tab != tab) continue;
        if (const Ref<UISprite> slot = makeSlot(i)) slots.push_back(slot);
    }
    const auto list = UIList::create(std::move(slots), zunConfigs::STAGE_W - 2 * kListMargin, kSlotSize,
                                     {.fit_center = true, .items_on_page = kSlotsOnPage, .zazor_x = 70});
    list->addPageButton({.direction = -1, .fracpos = {0, 0.5, -20}, .respic = "page_prev"});
    list->addPageButton({.direction = 1, .fracpos = {1, 0.5, 20}, .respic = "page_next"});
    // The new list is stored before the old one leaves the panel. On the first call there is no
    // old list, and `unchild` gets a null reference.
    unchild(std::exchange(blocks_list_, list));
    addChildAligned(list, 0.5, 1, 0, -26, 0.5, 1);
}

}  // namespace apsis
