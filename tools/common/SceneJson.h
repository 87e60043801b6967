#pragma once
// Small builders for the engine's scene-file objects (see engine/scene/WorldFiles.cpp for
// the format). Everything is plain JSON; references are object paths from the scene roots.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace toolkit {

using J = nlohmann::json;

J Vec(glm::vec2 v);
J Vec(glm::vec3 v);
J Vec(glm::vec4 v);

// {"name": name, "components": [...], "children": [...]} without empty lists.
J Object(const std::string& name, std::vector<J> components = {}, std::vector<J> children = {});
// The same with a local position (and rotation in Euler degrees, scale) set.
J Placed(const std::string& name, glm::vec3 position, std::vector<J> components = {}, std::vector<J> children = {});
J& Rotate(J& object, glm::vec3 eulerDegrees);
J& Scale(J& object, glm::vec3 scale);

// A shape drawn with one shared material ("box", "cylinder", "sphere", ...).
std::vector<J> Shape(const std::string& mesh, const std::string& material);
// A solid box: shape plus a collider of the unit box (the object's scale sizes both).
std::vector<J> SolidBox(const std::string& material);

// An action of an ActionList: target object path, component type, operation, optional arg.
J Action(const std::string& target, const std::string& component, const std::string& op);
J Action(const std::string& target, const std::string& component, const std::string& op, J arg);
J AssetAction(const std::string& asset, const std::string& op, J arg);

// A GameEventListener object: channel asset name → actions.
J Listener(const std::string& name, const std::string& channel, std::vector<J> response);

// Writes pretty JSON (2 spaces) and logs the path; false when the file cannot be written.
bool WriteJson(const std::string& path, const J& j);

}  // namespace toolkit
