#pragma once
// An ordered list of bound operations, authored in scene files for listeners and buttons:
//   [{"target": "Canvas/Hud", "component": "GamePlayUIManager", "op": "Next", "arg": 1},
//    {"asset": "LevelNumber", "op": "SetValue", "arg": 0}]
// An action without "arg" whose operation takes one receives the caller's argument
// (a slider passes itself).
#include <string>
#include <vector>

#include "engine/scene/Registry.h"

namespace gf {

struct Action {
    Ref<Object> target;  // a component or a shared data asset
    const OperationInfo* operation = nullptr;
    Arg arg;
    bool hasArg = false;
    std::string description;  // "Path/To/Object.Type.Op" for messages
};

class ActionList {
public:
    void Add(Object& target, const OperationInfo& operation, Arg arg = {}, bool hasArg = false);
    // Runs every action in order; a target that no longer exists is logged and skipped.
    void Invoke(const Arg& callerArg = {}) const;
    const std::vector<Action>& actions() const { return actions_; }
    std::vector<Action>& actions() { return actions_; }
    bool empty() const { return actions_.empty(); }

private:
    std::vector<Action> actions_;
};

template <>
struct Codec<ActionList> {
    static void Write(const ActionList& list, Json& out, const WriteContext& ctx);
    static void Read(ActionList& list, const Json& j, LoadContext& ctx);
};

}  // namespace gf
