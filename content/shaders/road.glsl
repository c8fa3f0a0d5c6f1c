// The ground between the walls: asphalt, its lines and groove, kerbs and run-off, all in one pass.
// aUv is metres across and along; aExtra the road's half width, the kerb's width, where the racing line
// runs and where the wall stands; aColor the run-off, with an alpha of 1 for mown grass.
#include "lighting.glsl"
#include "stripes.glsl"

uniform sampler2D _Grain;
uniform vec3 _Asphalt;
uniform vec3 _LampLight;
uniform vec3 _Repeats;  // per metre: of the kerbs' colours, a lamp on each side, and the grain

varying vec4 vPlace;  // across, along, beyond the road's edge, beside the racing line
varying vec4 vRunOff;
varying vec4 vSunny;   // w: the kerb's width
varying vec4 vShaded;  // w: how far the wall is
varying vec3 vFog;
varying vec3 vShadowCoordinate;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position, aNormal);
    vec4 fog = Fog(position);
    vec3 ambient = AmbientLight(aNormal);
    vPlace = vec4(aUv, abs(aUv.x) - aExtra.x, aUv.x - aExtra.z);
    vRunOff = aColor;
    vSunny = vec4(ToDisplay(ambient + SunLight(aNormal)) * fog.a, aExtra.y);
    vShaded = vec4(ToDisplay(ambient) * fog.a, aExtra.w - abs(aUv.x));
    vFog = fog.rgb;
    vShadowCoordinate = ShadowCoordinate(position);
}
#else
const vec3 White = vec3(0.95, 0.95, 0.94);
const vec3 Red = vec3(0.9, 0.19, 0.22);

void main() {
    vec2 pixel = fwidth(vPlace.xy) + 0.0001;
    vec2 grain = texture(_Grain, vPlace.xy * vec2(0.21, _Repeats.z)).rg - 0.5;
    float beyond = vPlace.z;

    float groove = Saturate(1.25 - abs(vPlace.w) * 0.5);
    float rubber = groove * (0.18 + 0.07 * Saturate(1.0 - 3.0 * abs(abs(vPlace.w) - 0.8)) + 0.25 * grain.y);
    vec3 color = _Asphalt * (1.0 - rubber);
    color = mix(color, White, Edge(-0.55, beyond, pixel.x) - Edge(-0.3, beyond, pixel.x));

    vec3 kerb = mix(White, Red, Stripes(vPlace.y * _Repeats.x, pixel.y * _Repeats.x));
    float mowing = Stripes(vPlace.y * _Repeats.z, pixel.y * _Repeats.z) - 0.5;
    vec3 runOff = vRunOff.rgb * (1.0 + 0.09 * mowing * vRunOff.a + 0.22 * grain.x * (1.0 - vRunOff.a));
    runOff *= 0.78 + 0.22 * Saturate(vShaded.w * 1.3);
    color = mix(color, kerb, Edge(0.0, beyond, pixel.x));
    color = mix(color, runOff, Edge(vSunny.w, beyond, pixel.x));
    color *= 1.0 + 0.24 * grain.x + 0.16 * grain.y;

    vec3 light = mix(vShaded.rgb, vSunny.rgb, Sunlit(vShadowCoordinate));
#ifdef _LAMPS
    float lap = vPlace.y * _Repeats.y * 2.0 + 0.5;
    vec2 fromLamp = vec2((vPlace.x + (fract(lap * 0.5) < 0.5 ? 5.0 : -5.0)) / 15.0, fract(lap) * 2.0 - 1.0);
    float pool = Saturate(1.0 - dot(fromLamp, fromLamp));
    light += _LampLight * ((0.22 + 0.95 * pool * pool) * vShaded.g);
#endif
    oColor = vec4(color * light + vFog, 1.0);
}
#endif
