#pragma once
// --world-dump: every active object of a scene as JSON, for testers and end-to-end checks.
#include <string>

namespace engine {
class Scene;
}

// {"scene": name, "frame": n, "objects": [{"path": "Level/Zone 1/Ship", "name", "tag", "layer",
//  "position": [x, y, z], "rotation": [pitch, yaw, roll], "components": ["Target", ...]}, ...]}
// Objects active in the hierarchy, parents before children, in sibling order; world position and
// rotation (Euler degrees, each in [0, 360)) rounded to a thousandth.
std::string WorldDumpJson(const engine::Scene& scene);
