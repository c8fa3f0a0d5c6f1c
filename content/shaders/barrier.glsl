// Panels of two colours by turns. aUv.x counts pairs of them.
#include "lighting.glsl"
#include "stripes.glsl"

uniform vec3 _FirstColor;
uniform vec3 _SecondColor;

varying vec3 vFirst;
varying vec3 vSecond;
varying float vAlong;

#ifdef VERTEX
void main() {
    vec3 position = WorldPosition();
    gl_Position = ToClip(position, aNormal);
    vec4 fog = Fog(position);
    // A little light of their own keeps the track's limits plain to see, against the sun and at dusk.
    vec3 light = aColor.rgb * mix(ToDisplay(AmbientLight(aNormal) + SunLight(aNormal)), vec3(1.0), 0.35);
    vFirst = Fogged(_FirstColor * light, fog);
    vSecond = Fogged(_SecondColor * light, fog);
    vAlong = aUv.x;
}
#else
void main() {
    float pixel = fwidth(vAlong) + 0.00001;
    float joint = Saturate(1.0 - abs(fract(vAlong * 4.0 + 0.5) - 0.5) / (0.012 + 4.0 * pixel)) * Saturate(0.003 / pixel);
    oColor = vec4(mix(vFirst, vSecond, Stripes(vAlong, pixel)) * (1.0 - 0.25 * joint), 1.0);
}
#endif
