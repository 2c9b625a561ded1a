#pragma once
// Composite low-poly models from a JSON description of parts (an object description whose root's
// children are the parts, so a part takes every key of a description node; see Description.h):
//   {"parts": [{"name": "Hull", "shape": "box", "position": [0, 0.5, 0], "rotation": [0, 90, 0],
//               "scale": [2, 1, 4], "color": "#AA5533", "children": [ ...parts... ]}]}
// Each part becomes a child object (standard transform semantics: children inherit the part's
// scale) with a MeshRenderer of the shared procedural shape and its own material.
// shape: box | sphere | cylinder | cone | capsule | plane | quad | empty (a grouping node, default).
// rotation is Euler degrees; color is "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Object;

// Builds the parts under root. On bad input returns false, leaves root untouched and sets error to
// the offending field, e.g. "parts[1].children[0].scale: must be an array of 3 numbers".
bool BuildModel(Object& root, const nlohmann::json& description, std::string& error);
// Checks a description without building it (content tests use this).
bool ValidateModel(const nlohmann::json& description, std::string& error);
// The shared mesh of a shape name, or nullptr for "empty" and unknown names.
std::shared_ptr<const Mesh> ShapeMesh(const std::string& shape);

}  // namespace engine
