// Draws a small screen (a button, a slider, a ring filled to 0.6, a two-colour sprite and a label) into an
// offscreen framebuffer of a hidden GL 3.3 window, saves it as a PNG for a look, and
// checks its pixels against the elements' rectangles.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Images.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/internal/UiPainter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Register.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/LookContext.h"
#include "tests/support/TempDir.h"

namespace gf::test {
namespace {

const glm::vec4 kMagenta{0.9f, 0.2f, 0.8f, 1.0f};

constexpr int kWidth = 480, kHeight = 320;
const glm::vec4 kBackground{0.10f, 0.10f, 0.15f, 1.0f};

class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        const gl::Api api = LookOnGles() ? gl::Api::Es : gl::Api::Core;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, api == gl::Api::Es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            api == gl::Api::Es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("ui look", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) GTEST_SKIP() << "no GL window: " << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_TRUE(context_) << "no GL context: " << SDL_GetError();
        gl::ContextCreated(api);
        // Draw into our own framebuffer: a hidden window's pixels are not guaranteed.
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        screen::SetSize(kWidth, kHeight);
        paths::SetAssetDir(assets_.path());
        RegisterUiTypes();
    }

    void TearDown() override {
        world_.reset();  // the painter frees its GL objects while the context lives
        if (context_) {
            glDeleteRenderbuffers(1, &colour_);
            glDeleteFramebuffers(1, &fbo_);
            gl::ContextDestroyed();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // A sprite file of `size` pixels; `pixel(x, y)` gives RGBA, rows from the top.
    template <class PixelAt>
    void WriteSprite(const char* name, int size, PixelAt pixel) {
        images::Image image;
        image.width = image.height = size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::u8vec4 p = pixel(x, y);
                image.rgba.insert(image.rgba.end(), {p.r, p.g, p.b, p.a});
            }
        std::filesystem::create_directories(assets_.File("textures"));
        std::string error;
        ASSERT_TRUE(images::WritePng(assets_.File(std::string("textures/") + name), image, error)) << error;
    }

    // A white ring on transparency, 128 pixels across.
    void WriteRingSprite() {
        WriteSprite("ring.png", 128, [](int x, int y) {
            const float r = std::hypot(float(x) + 0.5f - 64.0f, float(y) + 0.5f - 64.0f);
            return glm::u8vec4(255, 255, 255, r > 40 && r < 62 ? 255 : 0);
        });
    }

    RectTransform* Element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        GameObject& go = world_->CreateObject(name, &parent);
        auto* rt = go.AddComponent<RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    // A world-space canvas (a map button) at `position` with one magenta element, which is
    // returned; a main camera at the origin looks at it.
    RectTransform* WorldCanvasElement(glm::vec3 position) {
        GameObject& map = world_->CreateObject("Map");
        map.AddComponent<RectTransform>()->sizeDelta = {100, 60};
        map.AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
        map.transform().localPosition = position;
        map.transform().localScale = glm::vec3(0.01f);
        RectTransform* level = Element(map, "Level", {0.5f, 0.5f}, {0, 0}, {100, 60});
        level->gameObject().AddComponent<Image>()->color = kMagenta;
        return level;
    }

    glm::vec4 Pixel(const std::vector<unsigned char>& rgba, glm::vec2 at) const {
        const int x = int(at.x), y = int(at.y);
        const unsigned char* p = &rgba[std::size_t(y * kWidth + x) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }

    // A frame of the world painted by `painter` at this size, bottom row first.
    std::vector<unsigned char> Paint(UiPainter& painter, int width, int height) {
        world_->Frame(1.0f / 60.0f);
        glClearColor(kBackground.r, kBackground.g, kBackground.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        painter.PaintOverlay(width, height);
        std::vector<unsigned char> rgba(std::size_t(kWidth) * kHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    static bool Near(const glm::vec4& a, const glm::vec4& b) {
        return glm::all(glm::lessThan(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(4.0f / 255.0f)));
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, colour_ = 0;
    TempDir assets_;
    std::unique_ptr<World> world_ = std::make_unique<World>();
};

TEST_F(LookTest, SmallScreenDrawsWhereItsRectanglesSay) {
    WriteRingSprite();
    WriteSprite("flag.png", 16, [](int, int y) { return y < 8 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255); });
    World& world = *world_;
    GameObject& root = world.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();

    const glm::vec4 green{0.20f, 0.70f, 0.30f, 1.0f}, cyan{0.0f, 0.8f, 0.9f, 1.0f}, yellow{1.0f, 0.9f, 0.2f, 1.0f};
    RectTransform* play = Element(root, "Play", {0, 1}, {20, -20}, {160, 60});
    play->gameObject().AddComponent<Image>()->color = green;
    play->gameObject().AddComponent<Button>();
    RectTransform* caption = Element(play->gameObject(), "Caption", {0.5f, 0.5f}, {0, 0}, {160, 60});
    auto* captionText = caption->gameObject().AddComponent<Text>();
    captionText->text = "Play";
    captionText->fontSize = 30;
    captionText->bold = true;
    captionText->alignment = TextAnchor::MiddleCenter;

    RectTransform* bar = Element(root, "Volume", {0, 0}, {20, 40}, {240, 24});
    bar->gameObject().AddComponent<Image>()->color = {0.35f, 0.35f, 0.4f, 1.0f};
    auto* slider = bar->gameObject().AddComponent<Slider>();
    RectTransform* fill = Element(bar->gameObject(), "Fill", {0, 0}, {0, 0}, {0, 0});
    fill->gameObject().AddComponent<Image>()->color = {1.0f, 0.55f, 0.1f, 1.0f};
    RectTransform* handle = Element(bar->gameObject(), "Handle", {0, 0}, {0, 0}, {16, 10});
    handle->SetPivot({0.5f, 0.5f});
    handle->gameObject().AddComponent<Image>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetValue(0.7f);

    RectTransform* ring = Element(root, "Revive", {1, 1}, {-30, -30}, {128, 128});
    auto* ringImage = ring->gameObject().AddComponent<Image>();
    ringImage->sprite = "ring.png";
    ringImage->color = cyan;
    ringImage->type = ImageType::Filled;
    ringImage->fillMethod = FillMethod::Radial360;
    ringImage->fillOrigin = 2;  // from the top, clockwise
    ringImage->fillAmount = 0.6f;

    RectTransform* label = Element(root, "Title", {0.5f, 0.5f}, {0, -20}, {300, 40});
    auto* title = label->gameObject().AddComponent<Text>();
    title->text = "Glassfire 1234";
    title->fontSize = 26;
    title->color = yellow;
    title->alignment = TextAnchor::MiddleCenter;

    RectTransform* broken = Element(root, "Broken", {0, 0}, {300, 40}, {30, 30});
    auto* brokenImage = broken->gameObject().AddComponent<Image>();
    brokenImage->sprite = "missing.png";
    brokenImage->color = {0.9f, 0.1f, 0.1f, 1.0f};

    RectTransform* flag = Element(root, "Flag", {0, 0}, {360, 40}, {40, 40});
    flag->gameObject().AddComponent<Image>()->sprite = "flag.png";

    // A world-space canvas (a map button) seen through the main camera, 10 units ahead.
    GameObject& eye = world.CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    RectTransform* level = WorldCanvasElement({6.5f, -3.6f, 10.0f});

    log::Capture capture;
    UiPainter painter(world);
    world.Frame(1.0f / 60.0f);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    painter.PaintOverlay(kWidth, kHeight);
    std::vector<unsigned char> rgba(std::size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Saved top row first, as pictures are viewed.
    images::Image shot;
    shot.width = kWidth;
    shot.height = kHeight;
    for (int y = kHeight - 1; y >= 0; --y) {
        const auto row = rgba.begin() + std::ptrdiff_t(y) * kWidth * 4;
        shot.rgba.insert(shot.rgba.end(), row, row + kWidth * 4);
    }
    std::string error;
    EXPECT_TRUE(images::WritePng(GF_UI_LOOK_PNG, shot, error)) << error;
    std::printf("screenshot: %s\n", GF_UI_LOOK_PNG);

    // Not blank: a good share of the frame differs from the clear colour.
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) drawn += !Near(Pixel(rgba, glm::vec2(x, y)), kBackground);
    EXPECT_GT(drawn, kWidth * kHeight / 20);

    // The button fills its rectangle (top-left corner at 20, 20 from the top) and no more.
    const Rect button = play->ScreenRect();
    EXPECT_EQ(button.min, glm::vec2(20, kHeight - 20 - 60));
    EXPECT_TRUE(Near(Pixel(rgba, button.min + glm::vec2(4, 4)), green));
    EXPECT_TRUE(Near(Pixel(rgba, button.max() - glm::vec2(4, 4)), green));
    EXPECT_TRUE(Near(Pixel(rgba, button.min - glm::vec2(3, -4)), kBackground));
    EXPECT_TRUE(Near(Pixel(rgba, button.max() + glm::vec2(3, -4)), kBackground));
    int captionPixels = 0;  // the bold caption is drawn over the button, in white
    for (float x = button.min.x; x < button.max().x; ++x)
        for (float y = button.min.y; y < button.max().y; ++y) captionPixels += Near(Pixel(rgba, {x, y}), glm::vec4(1.0f));
    EXPECT_GT(captionPixels, 80);

    // The slider's fill reaches 70 % of its bar.
    const Rect track = bar->ScreenRect();
    EXPECT_TRUE(Near(Pixel(rgba, track.min + glm::vec2(0.6f * track.width(), 4)), {1.0f, 0.55f, 0.1f, 1.0f}));
    EXPECT_TRUE(Near(Pixel(rgba, track.min + glm::vec2(0.85f * track.width(), 4)), {0.35f, 0.35f, 0.4f, 1.0f}));

    // The ring, filled clockwise from the top for 0.6 of a turn: its right side is drawn,
    // its left side (the last 0.4) is not.
    const glm::vec2 centre = ring->ScreenCenter();
    EXPECT_TRUE(Near(Pixel(rgba, centre + glm::vec2(51, 0)), cyan));
    EXPECT_TRUE(Near(Pixel(rgba, centre + glm::vec2(0, -51)), cyan));
    EXPECT_TRUE(Near(Pixel(rgba, centre + glm::vec2(-51, 0)), kBackground));
    EXPECT_TRUE(Near(Pixel(rgba, centre), kBackground));  // the ring's hole

    // The label shows yellow glyphs inside its rectangle.
    const Rect titleRect = label->ScreenRect();
    int glyphPixels = 0;
    for (float x = titleRect.min.x; x < titleRect.max().x; ++x)
        for (float y = titleRect.min.y; y < titleRect.max().y; ++y) glyphPixels += Near(Pixel(rgba, {x, y}), yellow);
    EXPECT_GT(glyphPixels, 100);

    // The world-space button is drawn where the camera sees it: 320 pixels span 11.5 units.
    const Rect seen = level->ScreenRect();
    EXPECT_NEAR(seen.width(), 320.0f / (20.0f * std::tan(glm::radians(30.0f))), 0.1f);
    EXPECT_TRUE(Near(Pixel(rgba, seen.center()), kMagenta));
    EXPECT_TRUE(Near(Pixel(rgba, seen.center() + glm::vec2(seen.width() * 0.5f + 3.0f, 0.0f)), kBackground));

    // A sprite stands the way up its file does: red on top, blue below.
    EXPECT_TRUE(Near(Pixel(rgba, flag->ScreenCenter() + glm::vec2(0, 12)), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Pixel(rgba, flag->ScreenCenter() - glm::vec2(0, 12)), {0, 0, 1, 1}));

    // A sprite file that is missing is reported and drawn as its plain colour.
    EXPECT_TRUE(capture.Contains("missing.png", LogLevel::Error));
    EXPECT_TRUE(Near(Pixel(rgba, broken->ScreenCenter()), {0.9f, 0.1f, 0.1f, 1.0f}));
}

// The painter keeps the overlay's vertices while nothing they are made from changes: each
// change shows in the next frame, and that frame is the one a painter with nothing kept
// draws; the frame after it builds nothing and draws the same.
TEST_F(LookTest, AKeptOverlayFollowsEveryChange) {
    WriteRingSprite();
    World& world = *world_;
    GameObject& root = world.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    auto* canvas = root.AddComponent<Canvas>();

    RectTransform* panel = Element(root, "Panel", {0, 1}, {20, -20}, {200, 120});
    panel->gameObject().AddComponent<Image>()->color = {0.4f, 0.4f, 0.45f, 1.0f};
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    panel->gameObject().AddComponent<RectMask>();
    RectTransform* inside = Element(panel->gameObject(), "Inside", {0, 0}, {-20, -20}, {100, 60});
    auto* insideImage = inside->gameObject().AddComponent<Image>();
    insideImage->color = {1.0f, 0.55f, 0.1f, 1.0f};

    RectTransform* play = Element(root, "Play", {1, 0}, {-20, 20}, {160, 60});
    play->gameObject().AddComponent<Image>()->color = {0.2f, 0.7f, 0.3f, 1.0f};
    auto* button = play->gameObject().AddComponent<Button>();
    auto* caption = Element(play->gameObject(), "Caption", {0.5f, 0.5f}, {0, 0}, {160, 60})->gameObject().AddComponent<Text>();
    caption->text = "Play";
    caption->fontSize = 30;
    caption->alignment = TextAnchor::MiddleCenter;

    auto* ring = Element(root, "Ring", {1, 1}, {-30, -30}, {128, 128})->gameObject().AddComponent<Image>();
    ring->sprite = "ring.png";
    ring->type = ImageType::Filled;
    ring->fillAmount = 0.6f;
    auto* flag = Element(root, "Flag", {0, 0}, {20, 20}, {64, 64})->gameObject().AddComponent<Image>();

    GameObject& eye = world.CreateObject("Eye");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    WorldCanvasElement({0.0f, -1.0f, 10.0f});

    int width = kWidth, height = kHeight;
    PointerEventData pointer;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a label's text", [&] { caption->text = "Go"; }},
        {"a colour", [&] { insideImage->color = {0.1f, 0.3f, 1.0f, 1.0f}; }},
        {"a button's pressed state", [&] { button->OnPointerEnter(pointer), button->OnPointerDown(pointer); }},
        {"a sprite", [&] { flag->sprite = "ring.png"; }},
        {"a fill amount", [&] { ring->fillAmount = 0.3f; }},
        {"a group's alpha", [&] { group->alpha = 0.5f; }},
        {"a masked element's rectangle", [&] { panel->SetSizeDelta({150, 100}); }},
        {"visibility", [&] { flag->gameObject().SetActive(false); }},
        {"the canvas's scale", [&] { canvas->scaleFactor = 1.25f; }},
        {"the world-space canvas's camera", [&] { eye.transform().localPosition.x += 0.5f; }},
        {"the screen size", [&] { width = 400, height = 300, screen::SetSize(width, height); }},
    };
    UiPainter painter(world);
    std::vector<unsigned char> before = Paint(painter, width, height);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        const std::uint64_t builds = painter.builds();
        const std::vector<unsigned char> changed = Paint(painter, width, height);
        EXPECT_EQ(painter.builds(), builds + 1);
        EXPECT_TRUE(changed != before) << "the change does not show";
        {
            UiPainter fresh(world);
            EXPECT_TRUE(Paint(fresh, width, height) == changed) << "a painter with nothing kept draws another frame";
        }
        EXPECT_TRUE(Paint(painter, width, height) == changed);
        EXPECT_EQ(painter.builds(), builds + 1) << "a frame with no change built again";
        before = changed;
    }
}

}  // namespace
}  // namespace gf::test
