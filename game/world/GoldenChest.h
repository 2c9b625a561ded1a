#pragma once
// The golden chest at the end of some levels. Stand-in: a marker the flow can destroy between
// attempts; the chest itself is not yet built.
#include "engine/core/Component.h"

class GoldenChest : public engine::Component {};
