// What the scene graph costs on top of the rasteriser. The floor is the same quads drawn from one vertex
// buffer that is already on the GPU.
#include <GLES2/gl2.h>

#include "base/random.h"
#include "platform/headless/headless_platform.h"
#include "scene/image.h"
#include "scene/render/painter.h"
#include "scene/render/programs.h"
#include "scene/render/quad_stream.h"
#include "scene/scene.h"
#include "support/measure.h"

namespace apsis {
namespace {

constexpr int kFrames = 60;

Ref<Texture> noise(int width, int height, Random& random) {
    Pixels pixels(width, height);
    // Alpha is random too, so the colours must be premultiplied afterwards: 200 at alpha 128
    // becomes about 100.
    for (std::uint8_t& channel : pixels.rgba) channel = static_cast<std::uint8_t>(random.integer(64, 255));
    pixels.premultiply();
    return Texture::fromPixels(std::move(pixels));
}

// Hangs its own root on the stage of the current scene, so a Scene must exist before it and
// outlive it.
class Crowd {
public:
    Crowd(int veils, int count, int side) {
        Random random(1);
        for (int i = 0; i < veils; ++i) {
            root_->addChild(make<Image>(noise(Scene::kWidth, Scene::kHeight, random)));
            root_->children().back()->setAlpha(0.5);
        }
        const Ref<Texture> texture = noise(side, side, random);
        for (int i = 0; i < count; ++i) {
            movers_.push_back(make<Image>(texture));
            // The 2 spared on the right leave room for move(): with a side of 64, a right edge
            // starts at most at width - 2 and reaches width - 1.
            movers_.back()->setPosition(random.between(0, Scene::kWidth - side - 2),
                                        random.between(0, Scene::kHeight - side));
            root_->addChild(movers_.back());
        }
        scene().stage().addChild(root_);
    }
    ~Crowd() { root_->removeFromParent(); }

    void move() {
        // The sign flips before the move, so calls go +1, -1, +1 and the crowd never drifts.
        step_ = -step_;
        for (const Ref<Image>& mover : movers_) mover->moveBy(step_, 0);
    }

    const Layer& paint(Painter& painter) const {
        painter.beginFrame(Scene::kWidth, Scene::kHeight, scene().viewport(), scene().stage().area());
        painter.paintTree(*root_);
        return painter.endFrame().screen();
    }

private:
    Ref<Node> root_ = make<Node>();
    std::vector<Ref<Image>> movers_;
    double step_ = -1;
};

void drawFloor(const Layer& layer, QuadStream& stream, const QuadProgram& program) {
    glClear(GL_COLOR_BUFFER_BIT);
    program.use(layer, true, nullptr);
    for (const Batch& batch : layer.batches) {
        // The cast needs a GL platform and a page already uploaded; in measure() the scene's own
        // frame is rendered before each floor.
        static_cast<GlTexture&>(*batch.material.page->uploaded).bind(0, true);
        stream.draw(batch.first_quad, batch.quad_count);
    }
    // Waits for the drawing itself; without it the time would cover little more than queueing the
    // commands.
    glFinish();
}

// The two kinds of frame take turns, so that a busy machine slows both alike.
void measure(const std::string& name, Crowd& crowd) {
    const std::function<void()> frame = [&] {
        crowd.move();
        scene().render();
        glFinish();
    };
    Painter painter;
    // Painted once, before any move, so each floor frame draws the same quads.
    const Layer& painted = crowd.paint(painter);
    QuadStream stream;
    const QuadProgram program(true, false);

    std::vector<double> ours;
    std::vector<double> floor;
    for (int i = 0; i < kFrames; ++i) {
        ours.push_back(bench::cpuUs(frame));
        // Loaded outside the timed lambda, which keeps the vertex upload out of the floor.
        stream.load(painted.quads);
        floor.push_back(bench::cpuUs([&] { drawFloor(painted, stream, program); }));
    }
    bench::report(name + ".cpu_ms", bench::percentile(ours, 0.5) / 1000);
    bench::report(name + ".floor_ms", bench::percentile(floor, 0.5) / 1000);
    // Moves and paints without drawing, which leaves the scene graph's own share, in microseconds.
    bench::report(name + ".own_us", bench::medianUs(kFrames, [&] {
                      crowd.move();
                      crowd.paint(painter);
                  }));
    bench::report(name + ".draw_calls", scene().stats().draw_calls);
    bench::report(name + ".allocations", static_cast<double>(bench::allocationsIn(frame)));
}

}  // namespace
}  // namespace apsis

int main() {
    using namespace apsis;
    HeadlessPlatform platform({.gl = true});
    Scene scene;
    {
        // The block ends this crowd before the next is built; otherwise its 1,003 images would
        // still be rendered in the second measurement.
        Crowd crowd(3, 1'000, 64);
        measure("sprites.layers", crowd);
    }
    Crowd crowd(0, 10'000, 32);
    measure("sprites.10k", crowd);
}
