#pragma once
// Facts about the build that the game reports about itself.
#include <string>

namespace game {
// The application version, as the stores and the kit see it.
std::string AppVersion();
}  // namespace game
