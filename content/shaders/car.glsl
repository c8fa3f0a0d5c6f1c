// A whole car in one draw. A vertex's extra is: how much it glows, whether it takes the paint, and
// otherwise its own roughness and metalness. Patterns and decals are laid out from the model's own axes.
#include "lighting.glsl"

uniform vec4 _BaseColor;
uniform float _roughness;
uniform float _metallic;
uniform float _Alpha;
uniform float dirt;

uniform sampler2D _PatternAlbedoTex;
uniform vec4 _PatternAlbedoTex_ST;
uniform sampler2D _DecalTex;
uniform vec4 _DecalTint;
uniform float _DecalRoughness;
uniform float _DecalMetallic;

// The track's probes where the car has them and the quality tier wants its own reflections.
#if defined(_PROBES) && defined(_REFLECTION)
uniform samplerCube _ReflectionProbe0;
uniform samplerCube _ReflectionProbe1;
uniform float _ReflectionProbeFactor;
#endif

varying vec4 vColor;    // w: dirt
varying vec4 vFinish;   // glow, paint, roughness, metalness
varying vec4 vNormal;   // w: how much sun reaches it
varying vec3 vRay;
varying vec3 vLight;
varying vec4 vFog;
#ifdef _PATTERN
varying vec2 vPatternUv;
#endif
#ifdef _DECAL
varying vec4 vDecalUv;  // on the door, and on the bonnet
#endif

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    vec3 normal = WorldNormal();
    gl_Position = ToClip(position, normal);
    float sunlit = Sunlit(ShadowCoordinate(position + vec3(0.0, 0.3, 0.0)));
    // Less of the sky reaches the sills than the roof.
    float height = (_ObjectToWorld * vec4(aPosition, 0.0)).y;
    float openness = 0.68 + 0.32 * smoothstep(0.1, 0.8, height);
    // A little light from the eye keeps the side that a chase camera sees from going dull.
    vRay = position - _EyePosition;
    float fill = 0.4 * Saturate(-dot(normalize(vRay), normal));

    vColor = vec4(aColor.rgb * mix(vec3(1.0), _BaseColor.rgb, aExtra.y), dirt * 0.8 * smoothstep(1.0, 0.25, height));
    vFinish = vec4(aExtra.xy, mix(aExtra.zw, vec2(_roughness, _metallic), aExtra.y));
    vNormal = vec4(normal, sunlit);
    vLight = (AmbientLight(normal) + fill + SunLight(normal) * sunlit) * openness;
    vFog = Fog(position);
#ifdef _PATTERN
    // As if a cloth four metres square were draped over the car.
    vec2 drape = sign(aPosition.xz) * smoothstep(vec2(0.6, 1.6), vec2(0.9, 2.0), abs(aPosition.xz)) * (0.95 - aPosition.y);
    vPatternUv = (0.5 + (aPosition.xz + drape) * 0.25) * _PatternAlbedoTex_ST.xy + _PatternAlbedoTex_ST.zw;
#endif
#ifdef _DECAL
    vDecalUv = 0.5 + vec4(aPosition.z / 1.3, (0.54 - aPosition.y) / 0.54, (aPosition.z - 1.42) / 1.0, aPosition.x / 0.6);
#endif
}
#else
vec3 Surroundings(vec3 direction, float roughness) {
#if defined(_PROBES) && defined(_REFLECTION)
    vec3 seen = mix(texture(_ReflectionProbe0, direction).rgb, texture(_ReflectionProbe1, direction).rgb,
                    _ReflectionProbeFactor);
    return mix(ToLinear(seen), AmbientLight(direction), roughness);
#else
    float blur = 0.01 + roughness * 0.25;
    float low = 1.0 - Saturate(direction.y);
    vec3 sky = ToLinear(mix(_ZenithColor, _HorizonColor, 0.3 + 0.7 * low * low)) * 1.25;
    // The horizon lies a little low, so that its line runs along the doors.
    return mix(_GroundLight * 0.3, sky, Saturate(0.5 + (direction.y + 0.08) / (2.0 * blur)));
#endif
}

void main() {
    vec3 base = vColor.rgb;
    vec2 finish = vFinish.zw;
#ifdef _PATTERN
    vec4 pattern = texture(_PatternAlbedoTex, vPatternUv);
    base = mix(base, pattern.rgb, pattern.a * vFinish.y);
#endif
#ifdef _DECAL
    vec4 decal = texture(_DecalTex, vDecalUv.x > 1.1 ? vDecalUv.zw : vDecalUv.xy);
    float covered = decal.a * vFinish.y * step(0.08, abs(vDecalUv.x - 1.1));
    base = mix(base, decal.rgb * _DecalTint.rgb, covered);
    finish = mix(finish, vec2(_DecalRoughness, _DecalMetallic), covered);
#endif
    base = mix(base, vec3(0.5, 0.41, 0.3), vColor.w);
    float roughness = mix(finish.x, 1.0, vColor.w);
    float gloss = 1.0 - roughness;

    vec3 albedo = ToLinear(base);
    vec3 normal = normalize(vNormal.xyz);
    vec3 ray = normalize(vRay);
    vec3 mirrored = reflect(ray, normal);
    float grazing = 1.0 - Saturate(-dot(ray, normal));
    float clearCoat = (0.035 + 0.5 * grazing * grazing * grazing) * gloss * gloss;
    float highlight = Saturate(1.0 - (1.0 - dot(mirrored, _SunDirection)) * (2.0 + 90.0 * gloss * gloss * gloss));
    highlight *= highlight * highlight * gloss * 12.0 * vNormal.w;

    // Reflections take the paint's colour, which keeps it deep where a white sheen would turn it pale.
    float mirror = mix(0.42 * gloss, 0.85, finish.y);
    vec3 light = albedo * (1.0 - 0.45 * mirror) * vLight +
                 (clearCoat + albedo * mirror) * (Surroundings(mirrored, roughness) + _SunLight * highlight);
    oColor = vec4(Fogged(mix(ToDisplay(light), base, vFinish.x), vFog), 1.0);
#ifdef GHOST
    oColor = vec4(mix(oColor.rgb, vec3(0.55, 0.9, 1.0), 0.2 + 0.6 * grazing), _Alpha);
#endif
}
#endif
