#include "game/world/GoldenChest.h"

// not yet built: the chest's hits, coins and departure.
