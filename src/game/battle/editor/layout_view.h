// Draws the editor's blocks on their layers. Moving this sprite pans the field.
#pragma once

#include <array>
#include <string>

#include "display/sprite.h"
#include "game/battle/editor/field_layout.h"

namespace apsis {

class LayoutView : public UISprite {
public:
    LayoutView();

    // Brings the block's picture up to date and on top of its layer. It is tagged "bfe_o_" and the id.
    void draw(const EditorBlock& block);
    void erase(const std::string& id);
    void eraseAll();
    void highlight(const std::string& id, bool on);
    // Dims the other layers. The one after the last block layer is the background.
    void showLayer(int active_layer);

private:
    Ref<UISprite> layerOf(const EditorBlock& block) const;
    void drawStrength(UISprite& picture, double percent);

    Ref<UISprite> dc_field_;
    std::array<Ref<UISprite>, 3> fgs_fields_;
    Ref<UISprite> tg_field_;
};

}  // namespace apsis
