/*
 * Builds an AnimatorController from JSON, replacing names by indexes into the layer's states and
 * the controller's parameters. FromJson reads the parameters first, then each layer, and ReadLayer
 * reads the states before the transitions, because names are looked up in what has been read so
 * far. Problems are added to errors while reading goes on: a bad element is dropped or keeps a
 * default, and the whole fails only when no usable layer is left.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Clip.h"
#include "engine/core/Json.h"

namespace gf {
namespace {

// The type is checked first, so get<double> runs on numbers only; isfinite keeps infinity out.
bool NonNegative(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0.0; }

// An empty result stands for a missing name or one that is not a string: parameters and states are
// then refused, while layers get a name made from their position.
std::string NameOf(const Json& j) {
    auto it = j.find("name");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ReadParameters(const Json& list, AnimatorController& c, std::vector<std::string>& errors) {
    for (const Json& p : list) {
        AnimatorParameter param;
        param.name = NameOf(p);
        const std::string type = p.is_object() && p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
        if (param.name.empty() || (type != "bool" && type != "trigger")) {
            errors.push_back(fmt::format("parameter {}: needs a \"name\" and a \"type\" of \"bool\" or \"trigger\"", p.dump()));
            continue;
        }
        // The first declaration wins. FindParameter returns the first match, so a second one of
        // the same name could never be reached.
        if (c.FindParameter(param.name) >= 0) {
            errors.push_back(fmt::format("parameter '{}' is declared twice", param.name));
            continue;
        }
        param.type = type == "bool" ? AnimatorParameter::Type::Bool : AnimatorParameter::Type::Trigger;
        // A default that is not a boolean is passed over without an error.
        if (auto it = p.find("default"); it != p.end() && it->is_boolean()) param.defaultValue = it->get<bool>();
        c.parameters.push_back(param);
    }
}

std::optional<AnimatorState> ReadState(const Json& s, const std::string& where, std::vector<std::string>& errors) {
    AnimatorState state;
    state.name = NameOf(s);
    if (state.name.empty()) {
        errors.push_back(where + ": a state needs a \"name\"");
        return std::nullopt;
    }
    if (auto it = s.find("clip"); it != s.end()) {
        // An unusable clip is reported but the state is kept, so transitions that name it still
        // resolve; it then plays as a state without a clip.
        if (it->is_string()) state.clip = anim::FindClip(it->get<std::string>());
        if (!state.clip) errors.push_back(fmt::format("{}: state '{}' has no usable clip {}", where, state.name, it->dump()));
    }
    // The clip's own loop flag is the default, and "loop" below overrides it for this state only.
    state.loop = state.clip && state.clip->loop;
    if (auto it = s.find("loop"); it != s.end()) {
        if (it->is_boolean()) state.loop = it->get<bool>();
        else errors.push_back(fmt::format("{}: state '{}': \"loop\" must be true or false", where, state.name));
    }
    if (auto it = s.find("speed"); it != s.end()) {
        if (NonNegative(*it)) state.speed = it->get<float>();
        else errors.push_back(fmt::format("{}: state '{}': \"speed\" must be 0 or more", where, state.name));
    }
    return state;
}

std::optional<AnimatorTransition> ReadTransition(const Json& t, const AnimatorLayer& layer, const AnimatorController& c,
                                                 std::string& error) {
    // Sets out to the state's index. A missing key, a value that is not a string and an unknown
    // state all give false.
    auto stateIndex = [&](const char* key, bool allowAny, int& out) {
        auto it = t.find(key);
        if (it == t.end() || !it->is_string()) return false;
        // Only "from" accepts this, since a transition needs one definite target.
        if (allowAny && it->get<std::string>() == "*") {
            out = AnimatorTransition::kAnyState;
            return true;
        }
        out = layer.FindState(it->get<std::string>());
        return out >= 0;
    };
    AnimatorTransition tr;
    if (!t.is_object() || !stateIndex("from", true, tr.from) || !stateIndex("to", false, tr.to)) {
        error = "\"from\" and \"to\" must name states of the layer (\"from\" may be \"*\")";
        return std::nullopt;
    }
    if (auto it = t.find("conditions"); it != t.end()) {
        if (!it->is_array()) {
            error = "\"conditions\" must be an array";
            return std::nullopt;
        }
        for (const Json& cond : *it) {
            const std::string param = cond.is_object() && cond.contains("param") && cond["param"].is_string()
                                          ? cond["param"].get<std::string>() : "";
            AnimatorCondition condition;
            condition.parameter = c.FindParameter(param);
            // One bad condition refuses the whole transition; leaving out just the condition would
            // let it start more easily than the file asks.
            if (condition.parameter < 0) {
                error = fmt::format("condition {}: no parameter '{}'", cond.dump(), param);
                return std::nullopt;
            }
            // Optional; without it the condition keeps its default value. It matters for bools
            // only, as Animator ignores it for triggers.
            if (auto is = cond.find("is"); is != cond.end() && is->is_boolean()) condition.value = is->get<bool>();
            tr.conditions.push_back(condition);
        }
    }
    // Counted in passes of the state, not in seconds: 1.5 is halfway through the second pass.
    if (auto it = t.find("exitTime"); it != t.end()) {
        if (!NonNegative(*it)) {
            error = "\"exitTime\" must be 0 or more";
            return std::nullopt;
        }
        tr.exitTime = it->get<float>();
    }
    if (auto it = t.find("duration"); it != t.end()) {
        if (!NonNegative(*it)) {
            error = "\"duration\" must be 0 or more seconds";
            return std::nullopt;
        }
        tr.duration = it->get<float>();
    }
    // With neither, Animator::TransitionHolds would return true at each check.
    if (tr.conditions.empty() && !tr.exitTime) {
        error = "a transition needs conditions or an exit time (it would fire every frame)";
        return std::nullopt;
    }
    return tr;
}

std::optional<AnimatorLayer> ReadLayer(const Json& l, std::size_t index, const AnimatorController& c,
                                       std::vector<std::string>& errors) {
    AnimatorLayer layer;
    layer.name = NameOf(l);
    // index counts the entries of the file, refused ones too: if entry 0 is refused, an unnamed
    // entry 1 is still "Layer1" although it is stored at index 0.
    if (layer.name.empty()) layer.name = fmt::format("Layer{}", index);
    const std::string where = fmt::format("layer '{}'", layer.name);
    if (auto it = l.find("weight"); it != l.end()) {
        if (it->is_number()) layer.weight = std::clamp(it->get<float>(), 0.0f, 1.0f);
        else errors.push_back(where + ": \"weight\" must be a number from 0 to 1");
    }
    if (auto it = l.find("states"); it != l.end() && it->is_array()) {
        for (const Json& s : *it) {
            std::optional<AnimatorState> state = ReadState(s, where, errors);
            if (!state) continue;
            if (layer.FindState(state->name) >= 0) {
                errors.push_back(fmt::format("{}: state '{}' is declared twice", where, state->name));
                continue;
            }
            // Order matters from here on: defaultState and the transitions hold positions in this
            // vector.
            layer.states.push_back(std::move(*state));
        }
    }
    // Animator indexes the current state unchecked, so a layer without states must not get
    // through.
    if (layer.states.empty()) {
        errors.push_back(where + ": a layer needs \"states\"");
        return std::nullopt;
    }
    if (auto it = l.find("default"); it != l.end()) {
        const int found = it->is_string() ? layer.FindState(it->get<std::string>()) : -1;
        if (found >= 0) layer.defaultState = found;
        else errors.push_back(fmt::format("{}: no default state {}; the first state serves", where, it->dump()));
    }
    // Read after all states, so a transition may name a state declared further down. Refused ones
    // are left out and the rest keep their file order, in which Animator tries them.
    if (auto it = l.find("transitions"); it != l.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            std::string error;
            if (auto tr = ReadTransition((*it)[i], layer, c, error)) layer.transitions.push_back(std::move(*tr));
            else errors.push_back(fmt::format("{}: transition {}: {}", where, i, error));
        }
    }
    return layer;
}

}  // namespace

// A state without a clip counts as 1 second long, so an exit time of 0.5 is met after half a
// second at speed 1.
float AnimatorState::length() const { return clip ? clip->length : 1.0f; }

int AnimatorLayer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return int(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layer) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layer) return int(i);
    return -1;
}

std::optional<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& name,
                                                               std::vector<std::string>& errors) {
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        errors.push_back("a controller needs \"layers\"");
        return std::nullopt;
    }
    AnimatorController c;
    // Taken from the caller, not from the JSON, so the name a component field is saved with finds
    // the same controller again.
    c.name = name;
    if (auto it = j.find("parameters"); it != j.end()) {
        if (it->is_array()) ReadParameters(*it, c, errors);
        else errors.push_back("\"parameters\" must be an array");
    }
    const Json& layers = j["layers"];
    // A refused layer moves the later ones down by one index, so FindLayer is the sure way from a
    // name to an index.
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (auto layer = ReadLayer(layers[i], i, c, errors)) c.layers.push_back(std::move(*layer));
    if (c.layers.empty()) {
        errors.push_back("a controller needs at least one layer with states");
        return std::nullopt;
    }
    return c;
}

}  // namespace gf
