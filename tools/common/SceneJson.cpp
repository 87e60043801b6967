/*
 * Builds scene objects, components and actions as JSON values in memory and writes a finished tree
 * to disk. Object is the core: Placed and Listener go through it, and it runs a component list
 * through AsComponents, so callers may write components as nested braces. Shape and SolidBox
 * return component lists to hand to Object, while Rotate and Scale change an object already built.
 * No state is shared between calls, and WriteJson alone touches the file system.
 */
#include "tools/common/SceneJson.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace toolkit {

J Vec(glm::vec2 v) { return J::array({v.x, v.y}); }
J Vec(glm::vec3 v) { return J::array({v.x, v.y, v.z}); }
J Vec(glm::vec4 v) { return J::array({v.x, v.y, v.z, v.w}); }

namespace {

// A component written as a braced list of {"key", value} pairs can reach here as an array
// of pairs, or spread over several entries, depending on how the braces resolved; both
// become the one object meant.
std::vector<J> AsComponents(std::vector<J> list) {
    auto isPair = [](const J& e) { return e.is_array() && e.size() == 2 && e[0].is_string(); };
    std::vector<J> out;
    for (J& e : list) {
        // An array made up of pairs alone is one whole component: [["type","Image"],["bold",true]]
        // becomes {"type":"Image","bold":true}. A repeated key keeps its last value. The empty
        // check matters because all_of is true for an empty array.
        if (e.is_array() && !e.empty() && std::all_of(e.begin(), e.end(), isPair)) {
            J object = J::object();
            for (const J& pair : e) object[pair[0].get<std::string>()] = pair[1];
            out.push_back(std::move(object));
        } else if (isPair(e) && e[0] == "type") {
            out.push_back({{"type", e[1]}});
        } else if (isPair(e) && !out.empty()) {
            // Loose pairs join the latest component, so in the spread form the type pair has to
            // come first; a pair with nothing before it is passed on unchanged.
            out.back()[e[0].get<std::string>()] = e[1];
        } else {
            out.push_back(std::move(e));
        }
    }
    return out;
}

}  // namespace

J Object(const std::string& name, std::vector<J> components, std::vector<J> children) {
    J j = {{"name", name}};
    if (!components.empty()) j["components"] = AsComponents(std::move(components));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

J Placed(const std::string& name, glm::vec3 position, std::vector<J> components, std::vector<J> children) {
    J j = Object(name, std::move(components), std::move(children));
    j["position"] = Vec(position);
    return j;
}

J& Rotate(J& object, glm::vec3 eulerDegrees) {
    object["rotation"] = Vec(eulerDegrees);
    return object;
}

J& Scale(J& object, glm::vec3 scale) {
    object["scale"] = Vec(scale);
    return object;
}

std::vector<J> Shape(const std::string& mesh, const std::string& material) {
    return {{{"type", "MeshFilter"}, {"mesh", mesh}}, {{"type", "MeshRenderer"}, {"materials", J::array({material})}}};
}

std::vector<J> SolidBox(const std::string& material) {
    std::vector<J> c = Shape("box", material);
    c.push_back({{"type", "BoxCollider"}, {"size", Vec(glm::vec3(1.0f))}});
    return c;
}

J Action(const std::string& target, const std::string& component, const std::string& op) {
    return {{"target", target}, {"component", component}, {"op", op}};
}

J Action(const std::string& target, const std::string& component, const std::string& op, J arg) {
    // Without an argument the arg key is absent, not null.
    J a = Action(target, component, op);
    a["arg"] = std::move(arg);
    return a;
}

J AssetAction(const std::string& asset, const std::string& op, J arg) {
    return {{"asset", asset}, {"op", op}, {"arg", std::move(arg)}};
}

J Listener(const std::string& name, const std::string& channel, std::vector<J> response) {
    return Object(name, {{{"type", "GameEventListener"}, {"Event", channel}, {"Response", std::move(response)}}});
}

bool WriteJson(const std::string& path, const J& j) {
    // Opening the stream creates no directories, so missing parents are made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path);
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    // J keeps object keys sorted, so the output does not depend on the order in which the builders
    // set them.
    out << j.dump(2) << "\n";
    std::printf("wrote %s\n", path.c_str());
    return bool(out);
}

}  // namespace toolkit
