// Flat colour times "_BaseMap", for what is drawn over the cameras.
#include "common.glsl"

uniform sampler2D _BaseMap;

varying vec4 vColor;
varying vec2 vUv;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(WorldPosition(), aNormal);
    vColor = aColor;
    vUv = aUv;
}
#else
void main() { oColor = vColor * texture(_BaseMap, vUv); }
#endif
