// The canvas. Texels and colours are premultiplied. A glyph's texels are distances from its edge, and
// aExtra.x is the contrast that makes that edge one pixel wide; for everything else it is 1.
#include "common.glsl"

uniform sampler2D _BaseMap;

varying vec4 vColor;
varying vec2 vUv;
flat varying float vContrast;

#ifdef VERTEX
void main() {
    gl_Position = _ViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv;
    vContrast = aExtra.x;
}
#else
void main() { oColor = vColor * clamp((texture(_BaseMap, vUv) - 0.5) * vContrast + 0.5, 0.0, 1.0); }
#endif
