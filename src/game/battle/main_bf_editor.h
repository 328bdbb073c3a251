// The battlefield editor. A designer lays out blocks with mouse and keys and takes the field away as JSON
// through the clipboard; the editor itself keeps nothing.
#pragma once

#include <optional>
#include <string>

#include "display/state_man.h"
#include "game/battle/editor/field_layout.h"

namespace apsis {

class LayoutView;
struct KeyInput;

class MainBFEditor : public UISprite {
public:
    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);

    explicit MainBFEditor(const TransitionParams& params);

    // Adds a block in the middle of the screen, on the active layer, and selects it.
    bool blockAddNew(const std::string& mat);
    void blockDel(const std::string& id);
    // An empty id clears the selection.
    void selectFieldObject(const std::string& id);
    void selectLayer(int layer);

    // The field's JSON text, or nothing and an alert that says what is wrong.
    std::optional<std::string> fieldSave();
    // Gives the number of errors. A text that is no JSON list leaves the field alone.
    int fieldLoad(std::string_view text);
    void fieldClear();

    const FieldLayout& layout() const { return layout_; }

private:
    void addButtons();
    void addClipboardButtons();
    void copyField();
    void pasteField(const std::string& text);

    bool addAndSelect(const EditorBlock& model);
    void onKey(const KeyInput& key);
    bool onKeypad(const KeyInput& key);
    void onTouch(const TouchEvent& event);
    void dragSelection(EditorBlock& block, Point point);
    void updateInfom();
    EditorBlock* selection() { return layout_.getFieldObjectById(selected_id_); }

    FieldLayout layout_;
    std::string selected_id_;
    int current_layer_ = 0;
    bool doSnapping_ = true;
    Ref<UISprite> bg_;
    Ref<LayoutView> view_;
    Ref<UISprite> fg_infom_;
    std::string shown_infom_;
};

}  // namespace apsis
