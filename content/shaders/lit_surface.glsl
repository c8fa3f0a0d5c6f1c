// A matt surface, lit and fogged for each vertex. The vertex stage calls EmitSurface.
#include "lighting.glsl"

uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;

#ifndef DEPTH_ONLY
varying vec4 vColor;
#ifdef _BASEMAP
varying vec2 vUv;
varying vec3 vFog;
#endif
#ifdef _SHADOWED
varying vec3 vShadedColor;
varying vec3 vShadowCoordinate;
#endif
#endif

#ifdef VERTEX
void EmitSurface(vec3 position, vec3 normal, vec2 uv, vec4 color, float glow) {
    gl_Position = ToClip(position, normal);
#ifndef DEPTH_ONLY
    color *= _BaseColor;
    vec4 fog = Fog(position);
#ifdef _BASEMAP
    vUv = uv;
    vFog = fog.rgb;
    fog.rgb = vec3(0.0);
#endif
    vec3 ambient = AmbientLight(normal);
    vColor = vec4(Fogged(color.rgb * mix(ToDisplay(ambient + SunLight(normal)), vec3(1.0), glow), fog), color.a);
#ifdef _SHADOWED
    vShadedColor = Fogged(color.rgb * mix(ToDisplay(ambient), vec3(1.0), glow), fog);
    vShadowCoordinate = ShadowCoordinate(position);
#endif
#endif
}
#else
void main() {
#ifndef DEPTH_ONLY
    oColor = vColor;
#ifdef _SHADOWED
    oColor.rgb = mix(vShadedColor, oColor.rgb, Sunlit(vShadowCoordinate));
#endif
#ifdef _BASEMAP
    oColor = oColor * texture(_BaseMap, vUv) + vec4(vFog, 0.0);
#endif
#endif
}
#endif
