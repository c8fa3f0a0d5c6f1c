#include "lit_surface.glsl"

#ifdef VERTEX
void main() {
    vec4 color = aColor;
#if defined(INSTANCED) && defined(_INSTANCE_COLOR)
    color *= aInstance0;
#endif
#ifdef _VARIED
    // No two trees alike: each takes a tint from where it stands.
    vec2 luck = fract(_ObjectToWorld[3].xz * 0.731 + _ObjectToWorld[3].zx * 0.377) - 0.5;
    color.rgb *= 1.0 + luck.x * 0.18 + luck.y * vec3(0.2, 0.04, -0.08);
#endif
    EmitSurface(WorldPosition(), WorldNormal(), aUv, color, aExtra.x);
}
#endif
