// Overlay painters run in ascending order, and one removed mid-paint is skipped.
#include "engine/render/Overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/internal/OverlayList.h"

namespace gf::test {
namespace {

struct Painter : OverlayPainter {
    Painter(std::string n, int o, std::string& log) : name(std::move(n)), order(o), out(log) {}
    void PaintOverlay(int w, int h) override {
        out += name + "(" + std::to_string(w) + "x" + std::to_string(h) + ") ";
        if (removeOnPaint) RemoveOverlayPainter(removeOnPaint);
    }
    int overlayOrder() const override { return order; }
    std::string name;
    int order;
    std::string& out;
    OverlayPainter* removeOnPaint = nullptr;
};

TEST(Overlay, PaintsInOrderAndSkipsPaintersRemovedMeanwhile) {
    std::string log;
    Painter hud("hud", 10, log), world("world", -5, log), popup("popup", 10, log), late("late", 20, log);
    for (Painter* p : {&hud, &world, &popup, &late}) AddOverlayPainter(p);
    AddOverlayPainter(&hud);  // twice is once
    AddOverlayPainter(nullptr);
    popup.removeOnPaint = &late;
    PaintOverlays(64, 32);
    EXPECT_EQ(log, "world(64x32) hud(64x32) popup(64x32) ");
    for (Painter* p : {&hud, &world, &popup}) RemoveOverlayPainter(p);
    EXPECT_EQ(OverlayPainterCount(), 0);
}

}  // namespace
}  // namespace gf::test
