// The menu that a right click on a node opens. Nodes without one, and the bare stage, show nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/node.h"

namespace apsis {

struct ContextMenuItem {
    std::string label;
    std::function<void()> action;
};

// Items that go through the clipboard.
ContextMenuItem copyItem(std::string label, std::function<std::string()> text_to_copy);
ContextMenuItem pasteItem(std::string label, std::function<void(const std::string& text)> on_paste);

// The node must be touchable. It keeps the menu until it is disposed.
void attachContextMenu(Node& node, std::vector<ContextMenuItem> items);

}  // namespace apsis
