/*
 * Plugs the UI into the engine. UiModule hands over two callbacks: one enters the component types
 * in the Registry under their names, the other adds the UI systems to a world and registers the
 * driver commands.
 */
#include "engine/ui/Register.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/internal/PointerCommand.h"
#include "engine/ui/internal/UiPainter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace gf {

// Each string is the name its type is registered under, separate from the C++ name, so renaming a
// class does not change it.
void RegisterUiTypes() {
    Registry& r = Registry::Instance();
    r.Add<RectTransform>("RectTransform");
    r.Add<Canvas>("Canvas");
    r.Add<CanvasGroup>("CanvasGroup");
    r.Add<RectMask>("RectMask");
    r.Add<SafeArea>("SafeArea");
    // Bases before the types built on them.
    r.Add<Graphic>("Graphic");
    r.Add<Image>("Image");
    r.Add<Text>("Text");
    r.Add<Selectable>("Selectable");
    r.Add<Button>("Button");
    r.Add<Slider>("Slider");
    r.Add<Toggle>("Toggle");
    r.Add<ScrollRect>("ScrollRect");
    r.Add<GridLayoutGroup>("GridLayoutGroup");
}

void InstallUi(World& world, const EngineOptions& options) {
    world.AddSystem<EventSystem>();
    world.AddSystem<FocusNavigator>();
    // Headless runs get no painter, yet events, focus and the driver commands still work there.
    if (!options.headless) world.AddSystem<UiPainter>(world);
    ui::RegisterPointerCommand();
}

EngineModule UiModule() { return {"ui", &RegisterUiTypes, &InstallUi}; }

}  // namespace gf
