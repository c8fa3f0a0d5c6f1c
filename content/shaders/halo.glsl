// The glare about a lamp: a square that faces the eye, as large as its object's scale.
#include "lighting.glsl"

uniform vec4 _BaseColor;

varying vec3 vCorner;  // z: how much of it the fog lets through

#ifdef VERTEX
void main() {
    vec3 center = _ObjectToWorld[3].xyz;
    float radius = length(_ObjectToWorld[0].xyz);
    // Drawn forward, so that the lamp itself does not cut it.
    vec3 position = center + (normalize(_EyePosition - center) * 0.4 + mat3(_EyeToWorld) * vec3(aUv, 0.0)) * radius;
    gl_Position = ToClip(position, aNormal);
    vCorner = vec3(aUv, Fog(center).a);
}
#else
void main() {
    float glare = Saturate(1.0 - length(vCorner.xy));
    oColor = vec4(_BaseColor.rgb, _BaseColor.a * glare * glare * vCorner.z);
}
#endif
