// A flat spectator who faces the eye and plays clips out of a sheet of vertex positions. An instance
// carries its idle clip, its custom clip and its tint; a clip is (start time, 1 / length in seconds, where
// it begins in the sheet, its share of the sheet). aColor.r is 1 for skin, and aColor.g a shade.
#include "lit_surface.glsl"

#ifdef VERTEX
uniform highp sampler2D _AnimationSheet;
uniform int _LoopCustomAnimation;

void main() {
    vec4 idle = aInstance0, custom = aInstance1, tint = aInstance2;
    bool isCustom = custom.y > 0.0 && _Time.y >= custom.x && (_LoopCustomAnimation != 0 || _Time.y < idle.x);
    vec4 clip = isCustom ? custom : idle;
    float frame = (clip.z + fract((_Time.y - clip.x) * clip.y) * clip.w) * float(textureSize(_AnimationSheet, 0).y);
    vec2 pose = texelFetch(_AnimationSheet, ivec2(gl_VertexID, int(frame)), 0).xy;

    vec3 seat = _ObjectToWorld[3].xyz;
    vec2 away = normalize(seat.xz - _EyePosition.xz);
    vec3 position = seat + vec3(away.y * pose.x, pose.y, -away.x * pose.x);

    vec3 hue = clamp(abs(fract(tint.a + vec3(0.0, 0.667, 0.333)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    vec3 shirt = mix(mix(hue * vec3(0.8, 0.6, 0.75) + 0.18, vec3(1.0, 0.55, 0.15), tint.r * 0.5), vec3(1.0), tint.g * 0.5);
    vec3 skin = mix(vec3(1.0, 0.8, 0.65), vec3(0.45, 0.29, 0.2), fract(tint.a * 7.0));
    EmitSurface(position, vec3(0.0, 1.0, 0.0), aUv, vec4(mix(shirt, skin, aColor.r) * aColor.g, 1.0), 0.4);
}
#endif
