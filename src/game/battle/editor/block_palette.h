// The editor's bottom panel: tabs, and under each the materials that a tap adds to the field.
#pragma once

#include <functional>
#include <string>

#include "display/sprite.h"

namespace apsis {

class BlockPalette : public UISprite {
public:
    using OnPick = std::function<void(const std::string& mat)>;

    explicit BlockPalette(OnPick on_pick);
    void updatePanel(int tab);

private:
    Ref<UISprite> makeSlot(int index) const;

    const OnPick on_pick_;
    Ref<UISprite> blocks_list_;
};

}  // namespace apsis
