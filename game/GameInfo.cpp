/*
 * Returns BACKSWING_VERSION, the build's version constant, as a std::string.
 */
#include "game/GameInfo.h"

namespace game {
std::string AppVersion() { return BACKSWING_VERSION; }
}  // namespace game
