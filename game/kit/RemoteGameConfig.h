#pragma once
// The game's own part of the remote configuration ("game_config"). It carries no fields: no game
// tuning comes from the server. Kept as a record so the game has one place to read it from.

namespace QuilloKitSpace {

struct RemoteGameConfig {};

}  // namespace QuilloKitSpace
