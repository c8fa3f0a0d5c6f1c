// The land beyond the walls. aUv is its place on the map, in metres.
#include "lighting.glsl"

uniform sampler2D _Grain;

varying vec2 vUv;
varying vec3 vSunny;
varying vec3 vShaded;
varying vec3 vShadowCoordinate;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position, aNormal);
    vec4 fog = Fog(position);
    vec3 ambient = AmbientLight(aNormal);
    vUv = aUv / 22.0;
    vSunny = Fogged(aColor.rgb * ToDisplay(ambient + SunLight(aNormal)), fog);
    vShaded = Fogged(aColor.rgb * ToDisplay(ambient), fog);
    vShadowCoordinate = ShadowCoordinate(position);
}
#else
void main() {
    vec2 grain = texture(_Grain, vUv).rg - 0.5;
    oColor = vec4(mix(vShaded, vSunny, Sunlit(vShadowCoordinate)) * (1.0 + dot(grain, vec2(0.14, 0.2))), 1.0);
}
#endif
