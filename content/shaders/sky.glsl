// Fills what nothing else has covered.
#include "lighting.glsl"

varying vec3 vRay;

#ifdef VERTEX
void main() {
    gl_Position = vec4(ScreenCorner(), 1.0, 1.0);
    vRay = mat3(_EyeToWorld) * (_InverseProjection * vec4(gl_Position.xy, 0.0, 1.0)).xyz;
}
#else
void main() {
    vec3 direction = normalize(vRay);
    float fromSun = 1.0 - dot(direction, _SunDirection);
    float disc = Saturate((0.0006 - fromSun) * 12000.0) + 0.0009 / (fromSun + 0.0016);
    oColor = vec4(SkyColor(direction) + _SunLight * disc, 1.0);
}
#endif
