/*
 * Switches off the whole object, not just this component.
 */
#include "game/effects/ObjectDisabler.h"

#include "engine/core/Object.h"

void ObjectDisabler::DisableMe() { GetObject().SetActive(false); }
