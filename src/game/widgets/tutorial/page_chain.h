// The queue of tutorial pages. They all stand on their layer, hidden but for one; when that one leaves the
// stage, however it was closed, the next takes its place.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/widgets/tutorial/page_markup.h"

namespace apsis {

struct TutorialPage {
    Weak<UISprite> sprite;
    PageRecord page_attrs;
    TutorialStyle style;  // Empty for a plain page.
    std::vector<std::function<void()>> on_show;
    std::vector<std::function<void()>> on_close;
};

using PageRef = std::shared_ptr<TutorialPage>;

class PageChain {
public:
    // The page must be on its layer. It shows at once when no other does.
    static void append(const PageRef& page);
    // Both are null when there is none.
    static PageRef visible();
    static PageRef last();
    static void closeAll();

    // Whether the graphics level has pages move into place.
    static bool animates();
};

}  // namespace apsis
