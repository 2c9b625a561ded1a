#pragma once
// One shipped content file read as JSON. Shipped content is ours, so a missing or malformed file
// throws ContentError naming it, and start-up stops there.
#include "engine/platform/Json.h"

engine::json ReadShippedJson(const char* file);
