// The stage in the game's skin, with the game's texts.
#pragma once

#include "audio/host_specials.h"
#include "support/stage_environment.h"
#include "ui/bitmap_font_renderer.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/skin.h"

namespace apsis {

class ToolkitFixture : public StageEnvironment {
protected:
    explicit ToolkitFixture(bool gl = false) : StageEnvironment(gl) {
        client_mo_ru::init();
        ResUISkin::initUISkin();
    }

    // A button on the layer that counts its clicks.
    Ref<UIButton> shownButton(Point at, int& clicks) {
        const Ref<UIButton> button = UIButton::create("Огонь", "def", {.onOk = [&clicks] { ++clicks; }});
        button->setPosition(at);
        layer->addChild(button);
        return button;
    }

    // The bitmap-font texts of a subtree, joined.
    static std::string captionOf(const Ref<Node>& node) {
        if (const auto renderer = node.as<PDBitmapFontRenderer>()) return renderer->text().value_or("");
        std::string text;
        for (const Ref<Node>& child : node->children()) text += captionOf(child);
        return text;
    }
};

}  // namespace apsis
