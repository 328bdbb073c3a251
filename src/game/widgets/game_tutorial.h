// Pages over the game, built from texts of the string table: tutorial pages, shown once an installation, and
// information pages, shown whenever they are asked for. Pages wait in one chain and show one at a time.
// content/README.md describes their markup, and `tutorialSettings()` holds the module's settings.
//
//     GameTutorial::showTutorById("TUTORIAL.CITY", {.delay = 500});
//     GameTutorial::showInfoById("INFO.QUEST", {.cancel2_button = go, .params = {{"title", quest.title}}});
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "ui/button.h"
#include "ui/label_options.h"

namespace apsis {

struct TutorialOptions {
    bool animate_in = false;              // Pop the page in, if it shows at once.
    std::optional<std::string> bg_style;  // Of a page without a style.
    Ref<UIButton> cancel2_button;         // showInfoById: another bottom button, which closes the page too.
    ClickAction cancel_button_action;     // Runs first when the next button is tapped.
    bool clear_uihintings = false;        // Close all pointer arrows first.
    double delay = 0;                     // In milliseconds.
    bool dim = true;
    Ref<UISprite> footer;        // Under the text.
    LabelOptions label;          // Of the text; its `sprites` are what "CUSTOM_BLOCK" places.
    Ref<UISprite> leftUISprite;  // These two hang on the middle of the page's left edge.
    Ref<UISprite> leftUISprite2;
    std::optional<std::string> leftimg;
    std::optional<std::string> next_bt;  // The next button's label, unless the markup gives one.
    std::optional<std::string> page_title;
    TextParams params;  // For the text's macros.
    int prob = 0;       // The chance, in percent, that an id shows again.
    std::optional<std::string> rightimg;
    double soundeff_prevent_sec = 1;
    std::string stat_hit_base;
    std::optional<std::string> text;    // In place of the id's.
    std::vector<std::string> ui_decor;  // Inline blocks, placed by "atpos" over the whole page.
};

class GameTutorial {
public:
    static constexpr const char* SPRITE_TAG = "tutor_page";  // Of the visible page.
    static constexpr int STEP_NOTUTORIAL = -1;
    // A `prob` by which a page that has been seen shows again every time it is asked for.
    static constexpr int PROB_EVERY_TIME = 100;

    // False when the id has been shown before. An empty id always shows; give it `text`.
    static bool showTutorById(const std::string& id, TutorialOptions options = {});
    static bool showTutorsChain(const std::vector<std::string>& ids, TutorialOptions options = {});
    // Shows it every time, and gives the visible page, which is an older one when this has to wait.
    static Ref<UISprite> showInfoById(const std::string& id, TutorialOptions options = {});
    // Queues the pages of a text whose macros are expanded already, and gives the first. Without `append`
    // they replace all others.
    static Ref<UISprite> showTutorPage(const std::string& text, const TutorialOptions& options = {},
                                       bool append = true);

    // Once an id: an arrow at a button, and the help at a page. Of the options they read `prob`.
    static bool nagButtonById(const Ref<UISprite>& button, const std::string& id,
                              const TutorialOptions& options = {});
    static bool showWikiById(const std::string& id, const TutorialOptions& options = {});

    // Runs the action when the page that is now the last closes. False, with a warning, when there is none.
    static bool setOnTutorShown(std::function<void()> action);
    // False when no page was open.
    static bool cancelAllTutors();

    // A step is set or, with the flag, a page is visible or a chain waits for its delay.
    static bool isTutorialActive(bool withAnyTutorWindow = true);
    static bool isTutorialDialogActive();
    static int getStep();
    // Also shows the ids, whether or not they have been shown before.
    static void advanceStep(const std::vector<std::string>& ids = {}, int step = STEP_NOTUTORIAL);

    // The stored marks of what has been shown.
    static bool isTutorialWindowShownable(const std::string& id);
    static void setTutorialWindowShown(const std::string& id);
    static void resetTutorialWindowShown(const std::string& id);
};

}  // namespace apsis
