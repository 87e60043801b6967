#pragma once
// A driven glassfire run for end-to-end tests: each command must answer ok (checked),
// with the few steps the tests take again and again.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/frontend/DriverProcess.h"

namespace glassfire::test {

// Scenes by build index, and GAMESTATE values as the driver reads them.
constexpr int kMenu = 1;
constexpr int kLevel = 2;
constexpr int kPlaying = 3;
constexpr int kPreGameOver = 5;
constexpr int kGameWon = 7;

class Session {
public:
    explicit Session(const std::string& dataDir, const std::vector<std::string>& gameArgs = {},
                     DriverProcess::Display display = DriverProcess::Display::Headless)
        : run_(GLASSFIRE_BINARY, dataDir, gameArgs, display) {}

    gf::Json Send(const gf::Json& command) { return run_.Send(command); }  // unchecked
    gf::Json Ok(gf::Json command) {
        gf::Json answer = run_.Send(command);
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void Advance(double seconds) { Ok({{"op", "advance"}, {"seconds", seconds}, {"dt", 1.0 / 30.0}}); }
    void Click(const std::string& path) {
        Ok({{"op", "pointer"}, {"path", path}, {"action", "click"}});
        Advance(0.1);
    }
    // A key pressed for one frame and released in the next.
    void Key(const std::string& key) {
        for (bool down : {true, false}) {
            Ok({{"op", "key"}, {"key", key}, {"down", down}});
            Ok({{"op", "step"}});
        }
    }
    // The path of the control the keys have focused; "" while no focus is shown.
    std::string Focused() {
        const gf::Json path = Ok({{"op", "focus"}})["path"];
        return path.is_string() ? path.get<std::string>() : "";
    }
    int Scene() { return Ok({{"op", "scene"}}).value("index", -1); }
    // Scene loads parse in the background in real time: frames until it is there.
    bool WaitForScene(int index) {
        for (int i = 0; i < 200 && Scene() != index; ++i) {
            Advance(0.2);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Scene() == index;
    }
    std::string SceneName() { return Ok({{"op", "scene"}}).value("name", ""); }
    bool WaitForScene(const std::string& name) {
        for (int i = 0; i < 200 && SceneName() != name; ++i) {
            Advance(0.2);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return SceneName() == name;
    }
    gf::Json Get(const std::string& path, const std::string& field, const std::string& component = "") {
        gf::Json command = {{"op", "get"}, {"path", path}, {"field", field}};
        if (!component.empty()) command["component"] = component;
        return Ok(command)["value"];
    }
    gf::Json Asset(const std::string& asset, const std::string& field) {
        return Ok({{"op", "get"}, {"asset", asset}, {"field", field}})["value"];
    }
    gf::Json Prefs() { return Ok({{"op", "prefs"}})["prefs"]; }
    // Breaks every bottle the level shows now, each with its hit and its shot; `afterEach`
    // lets the game go on between them (by default 0.2 s of game clock).
    void BreakEveryBottle(const std::function<void()>& afterEach = {}) {
        const gf::Json bottles = Ok({{"op", "find"}, {"tag", "bottle"}})["paths"];
        EXPECT_FALSE(bottles.empty()) << "no bottle to break";
        for (const gf::Json& bottle : bottles) {
            Ok({{"op", "set"}, {"path", bottle}, {"field", "active"}, {"value", false}});
            Ok({{"op", "call"}, {"asset", "OnBottleHit"}, {"method", "Raise"}});
            Ok({{"op", "call"}, {"asset", "OnShoot"}, {"method", "Raise"}});
            if (afterEach) afterEach();
            else Advance(0.2);
        }
    }
    // Error lines of the run so far.
    std::vector<std::string> Errors() {
        std::vector<std::string> errors;
        const gf::Json log = Ok({{"op", "log"}, {"since", 0}});
        for (const gf::Json& line : log["lines"])
            if (line.value("level", "") == "error") errors.push_back(line.value("text", ""));
        return errors;
    }

private:
    DriverProcess run_;
};

}  // namespace glassfire::test
