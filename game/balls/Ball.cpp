#include "game/balls/Ball.h"

// not yet built: the ball's flight, bounces and return.
