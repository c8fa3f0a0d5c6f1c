#include "lighting.glsl"

uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;

varying vec4 vColor;
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position, aNormal);
    vColor = aColor * _BaseColor;
    vColor.rgb = Fogged(vColor.rgb, Fog(position));
    vUv = aUv;
}
#else
void main() {
    oColor = vColor;
#ifdef _BASEMAP
    oColor *= texture(_BaseMap, vUv);
#endif
}
#endif
