/*
 * Asks the player to confirm a deal, a use or an unblocking before the tile acts. Each entry point
 * picks a constant set of text keys and hands it to one shared dialog builder. On OK the caller's
 * callback receives a copy of the tile that carries the chosen count; the dialog is not closed
 * here.
 */
#include "game/shop/dialog/confirmations.h"

#include "core/i18n.h"
#include "data/constants.h"
#include "game/shop/dialog/looks.h"
#include "game/shop/dialog/tile_actions.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// The strings are localization keys, resolved when the question is shown.
struct Question {
    const char* text;
    const char* title;
    const char* ok;
    double width = 300;
};

constexpr Question kBuyHowMany = {"LABEL.MAG_ASKCNT", "TITLE.MAG_ASKCNT", "LABEL.MAG_ACTION_BUY"};
constexpr Question kSellHowMany = {"LABEL.MAG_ASKCNT_SELL", "TITLE.MAG_ASKCNT_SELL", "LABEL.MAG_ACTION_SELL"};
constexpr Question kBuy = {"LABEL.MAG_ASKYES", "TITLE.MAG_ASKCNT", "LABEL.MAG_ACTION_BUY"};
constexpr Question kSell = {"LABEL.MAG_ASKYES_SELL", "TITLE.MAG_ASKCNT_SELL", "LABEL.MAG_ACTION_SELL"};
constexpr Question kUse = {"LABEL.MAG_ASK_USE", "TITLE.MAG_ASK_USE", "LABEL.MAG_ACTION_USE"};
constexpr Question kUnblock = {"LABEL.MAG_ASKUNBLOCK", "TITLE.MAG_ASKCNT", "LABEL.SHORT.MONEY_BUY", 400};

// With `most` above 1 the dialog gains a counter from 1 to `most`, starting at 1. Otherwise the
// tile's own count passes through unchanged.
void ask(const Question& question, const MagazSlot& tile, const OnConfirmed& proceed, int most = 1) {
    const std::string text = _l(question.text, {{"title", tile.artk->title},
                                                {"artk_idd", catalogueReference(tile)},
                                                {"description", tile.artk->description},
                                                {"reason", tile.check_requirements_block_reason}});
    ContentList content = {UIHtmlLabel::create(text, question.width)};
    // Shared by the counter and the OK handler: if the player sets 3, the handler reads 3 from
    // here.
    const Value choice = Value::record({{"artk_cnt", most > 1 ? 1 : tile.artk_cnt}});
    if (most > 1) content.push_back(ArtkIcon::constructUpDown(choice, "artk_cnt", {.max = most, .min = 1}));

    // Captures copies, because the dialog outlives this call and the caller's tile may not.
    const auto accept = [tile, choice, proceed] {
        MagazSlot chosen = tile;
        chosen.artk_cnt = choice["artk_cnt"].toInt();
        proceed(chosen);
    };
    const auto dialog = UIDialog::constructOkDialog(content, "def",
                                                    {.action_ok = accept,
                                                     .button_style = dialog_looks::kConfirmationButton,
                                                     .label_ok = _l(question.ok)});
    UIDialog::addDialogBgTitle(dialog, _l(question.title));
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
}

}  // namespace

// An owned item on the tile means selling; without one the deal is a purchase.
void confirmDeal(const MagazSlot& tile, int most, const OnConfirmed& proceed) {
    if (most > 1) return ask(tile.artf ? kSellHowMany : kBuyHowMany, tile, proceed, most);
    ask(tile.artf ? kSell : kBuy, tile, proceed);
}

void confirmUse(const MagazSlot& tile, const OnConfirmed& proceed) {
    ask(kUse, tile, proceed);
}

void confirmUnblock(const MagazSlot& tile, const OnConfirmed& proceed) {
    ask(kUnblock, tile, proceed);
}

}  // namespace apsis
