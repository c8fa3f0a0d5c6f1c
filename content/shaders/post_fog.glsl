// A haze that thins with height, summed along each pixel's line of sight.
#include "common.glsl"

uniform highp sampler2D _DepthTexture;
uniform sampler2D _GradientTex;
uniform vec4 _Color;
uniform vec4 _HeightParams;  // offset, 1 / falloff, density, clip
uniform vec4 _DepthParams;   // start, 1 / length of the gradient, overblow, absorb
uniform mat4 _InverseView;
uniform float _PrecomputedCamHeightExp;

varying vec2 vScreen;

#ifdef VERTEX
void main() {
    vScreen = ScreenCorner();
    gl_Position = vec4(vScreen, 0.0, 1.0);
}
#else
void main() {
    float depth = texelFetch(_DepthTexture, ivec2(gl_FragCoord.xy), 0).r;
    vec4 inEye = _InverseProjection * vec4(vScreen, depth * 2.0 - 1.0, 1.0);
    vec3 ray = mat3(_InverseView) * (inEye.xyz / inEye.w);
    float range = length(ray);

    float ceiling = _HeightParams.x + _HeightParams.w - _InverseView[3].y;
    if (_HeightParams.w > 0.0 && ray.y > max(ceiling, 0.0)) ray *= max(ceiling, 0.0) / ray.y;
    float climb = max(ray.y * _HeightParams.y, -20.0);
    float thinning = abs(climb) < 0.001 ? 1.0 : (1.0 - exp(-climb)) / climb;
    float amount = 1.0 - exp(-_HeightParams.z * _PrecomputedCamHeightExp * thinning * length(ray));

    float along = Saturate((range - _DepthParams.x) * _DepthParams.y);
    vec4 tint = _Color * texture(_GradientTex, vec2(along, 0.5));
    amount *= along * tint.a;
    oColor = vec4(tint.rgb * (amount * _DepthParams.z), amount * _DepthParams.w);
}
#endif
