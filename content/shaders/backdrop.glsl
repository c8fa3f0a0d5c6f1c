// Scenery at an endless distance: positions are directions from the eye. A vertex's alpha is how much of
// it shows through the haze, and aExtra.x how many layers it lies in front of the sky.
#include "lighting.glsl"

uniform sampler2D _BaseMap;

varying vec4 vColor;
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vec3 direction = normalize(aPosition);
    gl_Position = _ViewProjection * vec4(aPosition, 0.0);
    gl_Position.z = gl_Position.w * (1.0 - 2e-6 * (aExtra.x + 0.5));
    vUv = aUv;
#ifdef _BASEMAP
    vColor = aColor;
#else
    vColor = vec4(mix(mix(_HorizonColor, _GlowColor.rgb, SunGlow(direction)), aColor.rgb, aColor.a), 1.0);
#endif
}
#else
void main() {
    oColor = vColor;
#ifdef _BASEMAP
    oColor *= texture(_BaseMap, vUv);
#endif
}
#endif
