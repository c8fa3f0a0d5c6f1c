// The canvas's shader, with a band of light that crosses the graphic every _TimeStep seconds.
#include "common.glsl"

uniform sampler2D _BaseMap;
uniform vec4 _Box;        // the graphic's rectangle: x, y, width, height
uniform vec4 _Direction;  // a z below 0 fades the leading side too
uniform vec4 _Color;
uniform float _Width;
uniform float _CicleTime;
uniform float _TimeStep;

varying vec4 vColor;
varying vec2 vUv;
varying float vBehind;  // how far the band's front has passed, in widths of the band
flat varying float vContrast;

#ifdef VERTEX
void main() {
    gl_Position = _ViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv;
    vContrast = aExtra.x;
    float span = max(dot(_Box.zw, abs(_Direction.xy)), 1e-3);
    float along = dot(aExtra.zw - _Box.xy - 0.5 * _Box.zw, _Direction.xy) / span + 0.5;
    vBehind = (mod(_Time.y, _TimeStep) / _CicleTime * (1.0 + _Width) - along) / _Width;
}
#else
void main() {
    oColor = vColor * clamp((texture(_BaseMap, vUv) - 0.5) * vContrast + 0.5, 0.0, 1.0);
    float shine = _Direction.z < 0.0 ? 1.0 - abs(2.0 * vBehind - 1.0) : step(0.0, vBehind) * (1.0 - vBehind);
    oColor.rgb = mix(oColor.rgb, _Color.rgb * oColor.a, Saturate(shine) * _Color.a);
}
#endif
