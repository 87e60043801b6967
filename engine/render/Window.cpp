#include "engine/render/internal/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Gl.h"
#include "engine/render/internal/WindowEvents.h"
#include "engine/scene/World.h"

namespace gf::window {
namespace {

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
    bool minimized = false;
    bool focused = true;
    bool background = false;  // a phone's app switcher or home screen
    bool pauseSent = false;  // what the world was last told
};

State& S() {
    static State state;
    return state;
}

// The window's size in points and its fullscreen state, kept for the next start.
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullscreenKey = "WindowFullscreen";
constexpr int kMinSide = 160;    // points; a remembered value out of range is brought back into it
constexpr int kMaxSide = 16384;

void RememberSize() {
    State& s = S();
    // The size in fullscreen is the screen's; the window keeps the one it had before.
    if (!s.window || s.fullscreen) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    Preferences::Instance().SetInt(kWidthKey, w);
    Preferences::Instance().SetInt(kHeightKey, h);
}

}  // namespace

bool Open(const EngineOptions& options) {
    State& s = S();
    if (s.window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("window: SDL video does not start: {}", SDL_GetError());
        return false;
    }
    const gl::Api api = options.gles ? gl::Api::Es : gl::Api::Core;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, api == gl::Api::Es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        api == gl::Api::Es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // nothing draws with a stencil; on software GL it doubles a clear
    const Preferences& prefs = Preferences::Instance();
    s.fullscreen = options.fullscreen || prefs.GetInt(kFullscreenKey, 0) == 1;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool remembered = !options.windowGiven && prefs.HasKey(kWidthKey) && prefs.HasKey(kHeightKey);
    const int width = std::clamp(remembered ? prefs.GetInt(kWidthKey) : options.width, kMinSide, kMaxSide);
    const int height = std::clamp(remembered ? prefs.GetInt(kHeightKey) : options.height, kMinSide, kMaxSide);
    s.window = SDL_CreateWindow("Glassfire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!s.window) {
        log::Error("window: cannot open a {}x{} OpenGL window: {}", width, height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    const bool usable = s.context && SDL_GL_MakeCurrent(s.window, s.context) == 0 &&
                        epoxy_is_desktop_gl() == (api == gl::Api::Core) &&
                        epoxy_gl_version() >= (api == gl::Api::Es ? 30 : 33);
    if (!usable) {
        log::Error("window: no {} context: {}", api == gl::Api::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        Close();
        return false;
    }
    // Runs with a fixed frame length go as fast as they can; real-time runs follow the display.
    SDL_GL_SetSwapInterval(options.fixedDt > 0.0 ? 0 : 1);
    gl::ContextCreated(api);
    s.minimized = false;
    s.focused = true;
    s.background = false;
    screen::SetHidden(false);
    RefreshSize();
    log::Info("window: {}x{} pixels, OpenGL {} on {}", screen::Width(), screen::Height(),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Close() {
    State& s = S();
    if (s.context) {
        gl::ContextDestroyed();
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        screen::SetHidden(false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool IsOpen() { return S().window != nullptr && S().context != nullptr; }

void SetFullscreen(bool fullscreen) {
    State& s = S();
    s.fullscreen = fullscreen;
    if (!s.window) return;
    if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Error("window: cannot switch fullscreen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
        s.fullscreen = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    Preferences::Instance().SetInt(kFullscreenKey, s.fullscreen ? 1 : 0);
    RefreshSize();
}

bool IsFullscreen() { return S().fullscreen; }
bool IsHidden() { return S().minimized || S().background; }

void RefreshSize() {
    State& s = S();
    if (!s.window) return;
    int w = 0, h = 0, pointsW = 0, pointsH = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    SDL_GetWindowSize(s.window, &pointsW, &pointsH);
    screen::SetSize(w, h);
    screen::SetDpiScale(pointsW > 0 ? float(w) / float(pointsW) : 1.0f);
}

void Swap() {
    if (IsOpen()) SDL_GL_SwapWindow(S().window);
}

namespace {

// The window's own events and the system's life-cycle events, into the window's state;
// false for the events that change nothing here.
bool Follow(State& s, const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: s.background = true; return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: s.background = false; return true;
        case SDL_WINDOWEVENT: break;
        default: return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); return true;
        case SDL_WINDOWEVENT_RESIZED:
            RefreshSize();
            RememberSize();
            return true;
        case SDL_WINDOWEVENT_MINIMIZED: s.minimized = true; return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: s.minimized = false; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: s.focused = false; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: s.focused = true; return true;
        default: return false;
    }
}

}  // namespace

void HandleEvent(const SDL_Event& event, World* world) {
    State& s = S();
    if (!s.window) return;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        SetFullscreen(!s.fullscreen);
        return;
    }
    if (event.type == SDL_APP_TERMINATING) Preferences::Instance().Flush();
    if (!Follow(s, event)) return;
    screen::SetHidden(IsHidden());  // the main loop sleeps while hidden
    // Minimised, unfocused or in the background all pause; the world hears each change once.
    const bool paused = s.minimized || !s.focused || s.background;
    if (paused != s.pauseSent && world) {
        s.pauseSent = paused;
        world->SendApplicationPause(paused);
    }
    // A phone may end a paused game without a word: what it saved must be on disk by then.
    if (paused) Preferences::Instance().Flush();
}

}  // namespace gf::window
