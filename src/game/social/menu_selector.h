// The dialog in which a player picks one of a few pictures and types a name: a corporation and a nick, or a
// clan's logo and title. Also the upload of an avatar.
//
//     MenuSelector::openSelector({.onSelect = store, .selection = logos, .title_name =
//     _l("LABEL.ARTEL_NAME")});
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/sprite.h"
#include "ui/button_options.h"

namespace apsis {

struct SelectorItem {
    Value data;                 // the caller's own, such as {corp_id} or {url}
    std::string hint;           // the tutorial page of the help button
    std::string icon;           // the picture's address
    std::optional<Point> size;  // the box that the picture is fitted into
    std::string title;
    std::string title_id;  // a key, in place of `title`
    std::string wiki;      // the help page of the help button; wins over `hint`
    double yoff = 0;
};

struct SelectorOptions {
    std::string bg_style = "dialog_bg_cs55_t55#740.400";
    std::string bg_url;  // a backdrop behind the dialog
    ButtonOptions bt_overloads;
    std::string bt_style = "def";
    double button_hh = 160;  // the size of one choice
    double button_ww = 220;
    std::string description;  // under the backdrop; leftUrl='...' in it names a picture for the left edge
    std::optional<std::string> error_def;
    std::string icon_bg = "infoslot3";
    Placement icon_fg_pos = {0.5, 0.5, 0, -40, 0, 0};
    std::string icon_sel = "icon_gok";
    Placement icon_sel_pos = {0.5, 0.5, 0, 70};
    bool no_cancel = false;
    std::function<void(const SelectorItem& item, const std::string& name)> onSelect;
    std::vector<SelectorItem> selection;
    std::optional<std::string> title;
    std::optional<std::string> title_def;   // the name to start with; by default the player's first name
    std::optional<std::string> title_name;  // the name field's label; without one there is no field
    Placement title_pos = {0.5, 0.5, 0, -95};
};

class MenuSelector : public UISprite {
public:
    static constexpr const char* SPRITE_TAG = "selector_menu";
    static constexpr int NICK_MINLEN = 3;
    static constexpr int NICK_MAXLEN = 15;

    // Without an address, `code` says why: "cancel", "errsize" or "upload".
    using UploadHandler = std::function<void(const std::optional<std::string>& url, const std::string& code)>;

    // Null while another one is open.
    static Ref<UISprite> openSelector(SelectorOptions params);
    // Opens the file picker, so call it from `UIButton::setOn2dClick`.
    static void uploadNewAvatar(UploadHandler onOk);

    explicit MenuSelector(SelectorOptions dialog_params);

    void onSelect(std::size_t index);
    void onSelectFinish();
    void dispose() override;

private:
    void updateView();
    Ref<UISprite> createNameField();
    Ref<UISprite> createChoice(std::size_t index);

    SelectorOptions dialog_params_;
    std::optional<std::size_t> selected_item_;
    std::string selected_text_;
    std::vector<Ref<UISprite>> marks_;
    Ref<UIButton> next_button_;
};

}  // namespace apsis
