/*
 * Gives UI tests a small scene and a way to drive it with touches. Touch and Tap pass input to the
 * EventSystem, which works on the fixture's world. Results come back by two routes: MakeButton
 * binds a button's click to a Recorder that clicks() reads, and Probe attaches a component that
 * writes to the fixture's log. SetUp has to run before MakeButton, which hangs its Recorder under
 * the one created there.
 */
#pragma once
// A world with one 800x600 screen-space canvas, builders for boxes and buttons, and probes
// that record what the UI sent them.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Register.h"
#include "engine/ui/Slider.h"

namespace gf::test {

// Target of bound actions.
class Recorder : public Component {
public:
    int hits = 0;
    Slider* slider = nullptr;
    // Stays at -1 until TakeValue runs, so a delivered 0 can be told from no call.
    float value = -1.0f;
    void Hit() { ++hits; }
    void TakeSlider(Slider* s) { slider = s; }
    void TakeValue(float v) { value = v; }
    static void Reflect(TypeBuilder<Recorder>& t) {
        // MakeButton binds by the string "Hit", so that name has to change in both places.
        t.Op("Hit", &Recorder::Hit).Op("TakeSlider", &Recorder::TakeSlider).Op("TakeValue", &Recorder::TakeValue);
    }
};

// Writes "<object> <event>" lines into a shared log for every pointer notification.
class PointerProbe : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<glm::vec2> dragDeltas;
    std::string throwsOn;  // the notification that throws after being written down
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    // With throwsOn set to "drag", Write throws before the delta is stored, so the log then holds
    // a drag line that has no entry in dragDeltas.
    void OnDrag(PointerEventData& e) override {
        Write("drag");
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { Write("end"); }

private:
    void Write(const char* what) {
        if (log) log->push_back(gameObject().name + " " + what);
        if (throwsOn == what) throw std::runtime_error(std::string(what) + " went wrong");
    }
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        Registry::Instance().Add<Recorder>("UiTestRecorder");
        screen::SetSize(800, 600);
        canvas = MakeCanvas("Canvas", 0);
        // The object's name is also the path prefix that recorderFor searches under.
        recorder = world.CreateObject("Recorder").AddComponent<Recorder>();
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject& go = world.CreateObject(name);
        go.AddComponent<RectTransform>();
        Canvas* c = go.AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A box with an Image, pinned by its centre at `position` from the parent's centre.
    RectTransform* Box(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        GameObject& go = world.CreateObject(name, &parent);
        auto* rt = go.AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        go.AddComponent<Image>();
        return rt;
    }

    Button* MakeButton(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        Button* b = Box(parent, name, position, size)->gameObject().AddComponent<Button>();
        // Buttons that share a name share a Recorder: tapping two buttons called "Ok" once each
        // makes clicks("Ok") 2.
        ui::AddAction(b->onClick, *recorderFor(name), "Hit");
        return b;
    }

    // One Recorder per button name, counting its clicks.
    Recorder* recorderFor(const std::string& name) {
        GameObject* go = world.FindByPath("Recorder/" + name);
        if (!go) go = &world.CreateObject(name, &recorder->gameObject());
        Recorder* r = go->GetComponent<Recorder>();
        return r ? r : go->AddComponent<Recorder>();
    }
    // Asking about an unknown name creates its Recorder and returns 0, so a misspelt name looks
    // like a button nobody clicked.
    int clicks(const std::string& name) { return recorderFor(name)->hits; }

    PointerProbe* Probe(RectTransform* rt) {
        auto* p = rt->gameObject().AddComponent<PointerProbe>();
        // Probes share one log, so its lines also show the order of notifications across objects.
        p->log = &log;
        return p;
    }

    void Touch(int finger, TouchPhase phase, glm::vec2 position) {
        // The gf:: is needed because plain Touch names this method here. Each call is a Process
        // pass with a single touch, so two fingers take two passes.
        events.Process(world, {gf::Touch{finger, phase, position, glm::vec2(0.0f)}});
    }
    void Tap(glm::vec2 position, int finger = 0) {
        Touch(finger, TouchPhase::Began, position);
        Touch(finger, TouchPhase::Ended, position);
    }

    World world;
    EventSystem events;
    Canvas* canvas = nullptr;
    Recorder* recorder = nullptr;
    std::vector<std::string> log;
};

}  // namespace gf::test
