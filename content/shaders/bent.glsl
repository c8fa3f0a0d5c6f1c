// Track art stretched along one segment of the track's curve. The mesh's length becomes the segment's.
// Across, after the socket's own transform, x = ±1 are the road's edges and anything beyond is in metres.
#include "lit_surface.glsl"

#ifdef VERTEX
uniform highp sampler2D _positionTilt;  // a row for each control point
uniform highp sampler2D _widthOffset;
uniform highp sampler2D _baseTransform;
uniform float _RepeatLength;  // metres after which the texture repeats, roughly

const float BendBoxSize = 50000.0;

void main() {
    mat4 points = InstanceMatrix(_positionTilt);
    mat4 base = InstanceMatrix(_baseTransform);
    float t = 0.5 + sign(base[2].z) * WorldPosition().z / BendBoxSize * 1.01;
    float s = 1.0 - t;
    vec4 weights = vec4(s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t);
    vec4 slopes = 3.0 * vec4(-s * s, s * s - 2.0 * s * t, 2.0 * s * t - t * t, t * t);
    vec4 point = weights * points;
    vec2 shape = (weights * InstanceMatrix(_widthOffset)).xy;

    vec3 forward = normalize((slopes * points).xyz);
    vec3 level = normalize(vec3(forward.z, 0.0, -forward.x));
    vec3 right = level * cos(point.w) + cross(forward, level) * sin(point.w);
    vec3 up = cross(forward, right);

    vec2 local = (base * vec4(aPosition.xy, 0.0, 1.0)).xy;
    float onRoad = clamp(local.x, -1.0, 1.0);
    vec3 position = point.xyz + right * (shape.y + onRoad * shape.x + local.x - onRoad) + up * local.y;
    vec3 normal = mat3(right, up, forward) * normalize(mat3(base) * aNormal);

    float chord = length((vec4(-1.0, 0.0, 0.0, 1.0) * points).xyz);
    float repeats = max(round(4.0 * chord / _RepeatLength), 1.0) / 4.0;
    EmitSurface(position, normal, aUv * vec2(repeats, 1.0), aColor, aExtra.x);
}
#endif
