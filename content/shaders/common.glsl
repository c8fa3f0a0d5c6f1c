// What every shader may rely on. Declare a value that passes between the stages with `varying`.

uniform mat4 _ViewProjection;
uniform mat4 _InverseProjection;
uniform mat4 _EyeToWorld;
uniform vec3 _EyePosition;
uniform vec4 _Time;  // the frame's length and the game's clock, in seconds

// Light is summed in linear space. A square law stands in for the sRGB curve: it costs next to nothing,
// and a product is the same on either side of it, so textures need no conversion.
vec3 ToLinear(vec3 color) { return color * color; }
vec3 ToDisplay(vec3 color) { return sqrt(color); }

float Saturate(float value) { return clamp(value, 0.0, 1.0); }

#ifdef VERTEX
#define varying out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aExtra;

#ifdef INSTANCED
layout(location = 5) in mat4 _ObjectToWorld;
layout(location = 9) in vec4 aInstance0;
layout(location = 10) in vec4 aInstance1;
layout(location = 11) in vec4 aInstance2;
#else
uniform mat4 _ObjectToWorld;
#endif

uniform vec3 _LightDirection;
uniform vec2 _ShadowBias;  // metres towards the light and along the normal

vec3 WorldPosition() { return (_ObjectToWorld * vec4(aPosition, 1.0)).xyz; }
vec3 WorldNormal() { return normalize(mat3(_ObjectToWorld) * aNormal); }

vec4 ToClip(vec3 position, vec3 normal) {
#ifdef SHADOW_CASTER
    float slant = 1.0 - Saturate(dot(normal, _LightDirection));
    position += _LightDirection * _ShadowBias.x + normal * (slant * _ShadowBias.y);
#endif
    return _ViewProjection * vec4(position, 1.0);
}

// This instance's entry in a property that was set as a matrix array.
mat4 InstanceMatrix(highp sampler2D table) {
    return mat4(texelFetch(table, ivec2(0, gl_InstanceID), 0), texelFetch(table, ivec2(1, gl_InstanceID), 0),
                texelFetch(table, ivec2(2, gl_InstanceID), 0), texelFetch(table, ivec2(3, gl_InstanceID), 0));
}

// A corner of the triangle that covers the screen in a draw without a mesh.
vec2 ScreenCorner() { return vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0); }

#else
#define varying in

out vec4 oColor;
#endif
