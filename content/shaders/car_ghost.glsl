// A car that others pass through.
#define GHOST
#include "car.glsl"
