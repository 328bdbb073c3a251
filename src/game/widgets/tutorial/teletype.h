// Types a page's text out, a character at a time, while the page is visible.
#pragma once

#include "ui/html_label.h"

namespace apsis {

// Below the third graphics level the text just stands there whole. With `guard_next`, the page's next button
// first completes the text, and ignores taps that come too soon to have been meant for this page.
void typeOut(const Ref<UISprite>& page, const Ref<UIHtmlLabel>& label, bool guard_next);

}  // namespace apsis
