#include "lit_surface.glsl"

#ifdef VERTEX
void main() { EmitSurface(WorldPosition(), WorldNormal(), aColor, aExtra.x); }
#endif
