// A surface with the sun's highlight and the sky's reflection, worked out for each pixel.
#include "lighting.glsl"

uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
uniform float _roughness;
uniform float _metallic;

varying vec4 vColor;
varying vec2 vUv;
varying vec4 vNormal;  // w: how much sun reaches it
varying vec4 vRay;     // from the eye; w: how much it glows
varying vec4 vFog;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    vec3 normal = WorldNormal();
    gl_Position = ToClip(position, normal);
    vColor = aColor * _BaseColor;
    vUv = aUv;
    vNormal = vec4(normal, Sunlit(ShadowCoordinate(position)));
    vRay = vec4(position - _EyePosition, aExtra.x);
    vFog = Fog(position);
}
#else
void main() {
    vec4 base = vColor;
#ifdef _BASEMAP
    base *= texture(_BaseMap, vUv);
#endif
    vec3 albedo = ToLinear(base.rgb);
    vec3 normal = normalize(vNormal.xyz);
    vec3 ray = normalize(vRay.xyz);
    vec3 mirrored = reflect(ray, normal);
    float gloss = 1.0 - _roughness;

    float blur = 0.02 + _roughness * 0.5;
    vec3 surroundings = mix(_GroundLight * 0.4, ToLinear(SkyColor(mirrored)), smoothstep(-blur, blur, mirrored.y));
    float highlight = pow(Saturate(dot(mirrored, _SunDirection)), 4.0 + 200.0 * gloss * gloss) * gloss * 10.0;
    float grazing = 1.0 - Saturate(-dot(ray, normal));
    vec3 reflectance = mix(mix(vec3(0.06), albedo, _metallic), vec3(1.0), grazing * grazing * grazing * gloss * 0.5);

    vec3 light = albedo * (1.0 - 0.7 * _metallic) * (AmbientLight(normal) + SunLight(normal) * vNormal.w) +
                 reflectance * (surroundings + _SunLight * highlight * vNormal.w);
    oColor = vec4(Fogged(mix(ToDisplay(light), base.rgb, vRay.w), vFog), base.a);
}
#endif
