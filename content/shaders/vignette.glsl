// A picture that darkens outside an ellipse on the screen.
#include "common.glsl"

uniform sampler2D _BaseMap;
uniform vec4 _Center;  // these two are in pixels
uniform vec4 _EllipsisSemiAxis;
uniform vec4 _EdgeColor;

varying vec2 vUv;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(WorldPosition(), aNormal);
    vUv = aUv;
}
#else
void main() {
    float reach = length((gl_FragCoord.xy - _Center.xy) / _EllipsisSemiAxis.xy);
    oColor = vec4(mix(texture(_BaseMap, vUv).rgb, _EdgeColor.rgb, smoothstep(0.2, 1.4, reach) * _EdgeColor.a), 1.0);
}
#endif
