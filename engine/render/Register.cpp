/*
 * Connects rendering to the engine: component types enter the registry by name, and installing
 * opens a window where drawing is wanted, then gives the world its render step. InstallRender
 * repeats the registration itself before anything else. Whether the window opened decides whether
 * the RenderSystem draws. The "screenshot" driver command finds that system through the world and
 * turns each failure into a DriverError.
 */
#include "engine/render/Register.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/DriverCommands.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/internal/Window.h"
#include "engine/render/internal/WindowEvents.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

Json ScreenshotCommand(World& world, const Json& request) {
    auto it = request.find("file");
    // The order of the tests matters: the text is read only once the entry is known to exist and
    // to be a string.
    if (it == request.end() || !it->is_string() || it->get<std::string>().empty())
        throw DriverError("screenshot needs \"file\": the PNG path to write");
    const std::string file = it->get<std::string>();
    RenderSystem* render = world.GetSystem<RenderSystem>();
    std::string error;
    if (!render) throw DriverError("screenshot: rendering is not installed");
    if (!render->Screenshot(world, file, error)) throw DriverError("screenshot: " + error);
    return Json{{"file", file}, {"width", screen::Width()}, {"height", screen::Height()}};
}

}  // namespace

void RegisterRenderTypes() {
    Registry& r = Registry::Instance();
    r.Add<Material>("Material");
    r.Add<Camera>("Camera");
    r.Add<MeshFilter>("MeshFilter");
    r.Add<MeshRenderer>("MeshRenderer");
    r.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.Add<Light>("Light");
    r.Add<LineRenderer>("LineRenderer");
    r.Add<ParticleSystem>("ParticleSystem");
    r.Add<CameraShake>("CameraShake");
}

void InstallRender(World& world, const EngineOptions& options) {
    RegisterRenderTypes();
    screen::SetSize(options.width, options.height);
    // A headless run never tries to open a window, and a failed open leaves the RenderSystem
    // headless too, through !drawing below.
    const bool drawing = !options.headless && window::Open(options);
    if (drawing) {
        // The hook outlives any one world, so it asks for the current one each time.
        static int hook = 0;
        // Installing again replaces the hook, since two hooks would hand each event to the window
        // twice; 0 means none is set yet.
        if (hook) input::RemoveEventHook(hook);
        hook = input::AddEventHook([](const SDL_Event& e) { window::HandleEvent(e, World::Current()); });
    }
    if (!world.GetSystem<RenderSystem>()) {
        // With frames = 300 the shot is taken at frame 300; with 0 or less it is taken at frame 1.
        const unsigned long long shotFrame = options.frames > 0 ? (unsigned long long)(options.frames) : 1ull;
        world.AddSystem<RenderSystem>(!drawing, options.screenshotFile, shotFrame);
    }
    RegisterDriverCommand("screenshot", ScreenshotCommand);
}

EngineModule RenderModule() { return {"render", &RegisterRenderTypes, &InstallRender}; }

}  // namespace gf
