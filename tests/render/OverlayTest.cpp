// Overlay painters run in ascending order, one removed mid-paint is skipped, and each
// world paints only its own.
#include "engine/render/Overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/internal/OverlayList.h"
#include "engine/scene/World.h"

namespace gf::test {
namespace {

// Records overlay painting as text, so that one string comparison proves which painters ran, in
// what order and at what size. Painters append to a log they share by reference, and one of them
// can take another off the list from inside its own paint call. The tests register them with a
// world, paint, and then read the log and the count.
struct Painter : OverlayPainter {
    Painter(std::string n, int o, std::string& log) : name(std::move(n)), order(o), out(log) {}
    void PaintOverlay(int w, int h) override {
        out += name + "(" + std::to_string(w) + "x" + std::to_string(h) + ") ";
        if (removeOnPaint) RemoveOverlayPainter(*removeFrom, removeOnPaint);
    }
    int overlayOrder() const override { return order; }
    std::string name;
    int order;
    std::string& out;
    World* removeFrom = nullptr;
    OverlayPainter* removeOnPaint = nullptr;
};

TEST(Overlay, PaintsInOrderAndSkipsPaintersRemovedMeanwhile) {
    World scene;
    std::string log;
    Painter hud("hud", 10, log), world("world", -5, log), popup("popup", 10, log), late("late", 20, log);
    for (Painter* p : {&hud, &world, &popup, &late}) AddOverlayPainter(scene, p);
    AddOverlayPainter(scene, &hud);  // twice is once
    AddOverlayPainter(scene, nullptr);
    popup.removeFrom = &scene;
    // The victim has order 20 and the remover order 10, so it is taken off before its turn and
    // must not reach the log.
    popup.removeOnPaint = &late;
    PaintOverlays(scene, 64, 32);
    // Two painters tie at order 10, and the one added first paints first.
    EXPECT_EQ(log, "world(64x32) hud(64x32) popup(64x32) ");
    for (Painter* p : {&hud, &world, &popup}) RemoveOverlayPainter(scene, p);
    // One removal per painter is enough to reach zero, which also shows that the second add left
    // no extra entry.
    EXPECT_EQ(OverlayPainterCount(scene), 0);
}

TEST(Overlay, AWorldPaintsOnlyItsOwnPainters) {
    std::string log;
    World first, second;
    Painter a("a", 0, log), b("b", 0, log);
    AddOverlayPainter(first, &a);
    AddOverlayPainter(second, &b);
    PaintOverlays(first, 8, 8);
    EXPECT_EQ(log, "a(8x8) ");
    RemoveOverlayPainter(first, &b);  // not first's: nothing changes
    EXPECT_EQ(OverlayPainterCount(first), 1);
    EXPECT_EQ(OverlayPainterCount(second), 1);
}

}  // namespace
}  // namespace gf::test
