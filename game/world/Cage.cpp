#include "game/world/Cage.h"

// not yet built: the animal leaving its broken cage.
void Cage::ReleaseAnimal() { calls.push_back("ReleaseAnimal"); }
