// What one more letter costs while a long text is typed out, and what a counter's update costs.
#include "base/text.h"
#include "core/configs.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene.h"
#include "support/measure.h"
#include "ui/html_label.h"

using namespace apsis;

namespace {

constexpr int kRuns = 200;

void measureTyping(std::string_view name, const LabelOptions& options) {
    std::string page;
    for (int i = 0; i < 8; ++i) page += "Капсула <b>готова</b> к вылету, пилот. Держите угол и силу! ";
    const auto label = UIHtmlLabel::create("", 590, options);
    scene().stage().addChild(label);
    int length = length16(page) - kRuns;
    bench::report(name, bench::medianUs(kRuns / 2, [&] {
                      label->update_text(substr16(page, 0, ++length));
                      scene().render();
                  }));
    UISprite::unchild(label);
}

}  // namespace

// Without a GL context a frame is everything but the upload and the rasteriser.
int main() {
    HeadlessPlatform platform({.window_size = {1920, 1080}});
    Scene scene;
    zunConfigs::STYLES.shadows = {{.blur_x = 2, .blur_y = 2, .strength = 7}};
    measureTyping("text.typing_us", {.align = TextAlign::Left, .size = 18});
    measureTyping("text.typing_outlined_us", {.align = TextAlign::Left, .shadow = 1, .size = 18});

    const auto counter = UIHtmlLabel::glyphLabelCreate("0", kNaturalWidth);
    scene.stage().addChild(counter);
    int value = 1'000'000;
    bench::report("text.counter_us", bench::medianUs(kRuns, [&] {
                      UIHtmlLabel::glyphLabelUpdate(counter, std::to_string(++value));
                      scene.render();
                  }));
}
