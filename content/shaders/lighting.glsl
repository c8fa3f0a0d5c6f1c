// The sun, the sky and the fog. A software rasteriser pays dearly for each pixel, so shaders call what
// they can of this for each vertex.
#include "common.glsl"

uniform vec3 _SunDirection;  // towards the sun
uniform vec3 _SunLight;      // these three are linear
uniform vec3 _SkyLight;
uniform vec3 _GroundLight;
uniform vec3 _ZenithColor;
uniform vec3 _HorizonColor;
uniform vec4 _GlowColor;
uniform vec2 _FogRange;  // where it starts, and the reciprocal of its depth

uniform highp sampler2DShadow _ShadowProbeTexture;
uniform mat4 _shadowProbeProjection;
uniform float _shadowProbePixelOffset;

vec3 AmbientLight(vec3 normal) { return mix(_GroundLight, _SkyLight, normal.y * 0.5 + 0.5); }
vec3 SunLight(vec3 normal) { return _SunLight * Saturate(dot(normal, _SunDirection)); }

float SunGlow(vec3 direction) {
    float facing = dot(direction, _SunDirection) * 0.5 + 0.5;
    facing *= facing;
    facing *= facing;
    return facing * facing * _GlowColor.a;
}

// In display space, like the fog.
vec3 SkyColor(vec3 direction) {
    float low = 1.0 - Saturate(direction.y);
    low *= low;
    low *= low;
    return mix(mix(_ZenithColor, _HorizonColor, low), _GlowColor.rgb, SunGlow(direction) * (0.35 + 0.65 * low));
}

// The fog's own light, and how much of the surface shows through it.
vec4 Fog(vec3 position) {
    vec3 ray = position - _EyePosition;
    float range = length(ray) + 0.001;
    float clarity = 1.0 - Saturate((range - _FogRange.x) * _FogRange.y);
    clarity *= clarity;
    return vec4(mix(_HorizonColor, _GlowColor.rgb, SunGlow(ray / range)) * (1.0 - clarity), clarity);
}

vec3 Fogged(vec3 color, vec4 fog) { return color * fog.a + fog.rgb; }

vec3 ShadowCoordinate(vec3 position) { return (_shadowProbeProjection * vec4(position, 1.0)).xyz * 0.5 + 0.5; }

// 1 in the sun and outside the static shadow map, 0 in shadow.
float Sunlit(vec3 coordinate) {
    vec3 fromMiddle = abs(coordinate - 0.5);
    float outside = step(0.5, max(fromMiddle.x, max(fromMiddle.y, fromMiddle.z)));
#if defined(FRAGMENT) && defined(_GRADIENT)
    vec3 aside = vec3(_shadowProbePixelOffset, -_shadowProbePixelOffset, 0.0);
    float lit = 0.25 * (texture(_ShadowProbeTexture, coordinate + aside.xxz) +
                        texture(_ShadowProbeTexture, coordinate + aside.xyz) +
                        texture(_ShadowProbeTexture, coordinate + aside.yxz) +
                        texture(_ShadowProbeTexture, coordinate + aside.yyz));
#else
    float lit = textureLod(_ShadowProbeTexture, coordinate, 0.0);
#endif
    return max(lit, outside);
}
