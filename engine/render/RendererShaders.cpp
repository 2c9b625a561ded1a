/*
 * Holds the GLSL stages as raw strings without a version line and puts the header for the chosen
 * dialect in front of them. Each vertex stage hands its outputs by name to the fragment stage of
 * the same pair, so renaming or retyping one means changing both. Attribute locations are fixed in
 * the text, so the vertex layouts that feed them must use the same numbers.
 */
#include "engine/render/RendererShaders.h"

namespace engine::shaders {

std::string ShaderSource(const char* body, Dialect dialect) {
    // Only white space and comments may stand before #version, so it has to come first. ES
    // fragment stages have no default float precision and would not compile without the second
    // line.
    if (dialect == Dialect::Es300) return std::string("#version 300 es\nprecision highp float;\n") + body;
    return std::string("#version 330 core\n") + body;
}

// The model matrix takes locations 3 to 6, one column each. Normals go through the inverse
// transpose of its 3x3 part, which keeps them perpendicular to the surface under uneven scale, so
// the matrix must be invertible.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor * aTint;
    vEmission = aEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points away from the light, hence the minus. Point lights fade by (1 - x²)² with
// x = distance / range: half the range gives 0.75² = 0.5625, the full range 0. Emission is added
// after the light, so it shows in the dark, but fog still covers it. Fog from 10 to 30 at distance
// 15 mixes in 0.25.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uCameraPosition;
uniform vec4 uFog;  // start, end, enabled, unused
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        float x = clamp(d / uPointPositionRange[i].w, 0.0, 1.0);
        float falloff = (1.0 - x * x) * (1.0 - x * x);
        light += uPointColor[i] * falloff * max(dot(n, toLight / max(d, 1e-4)), 0.0);
    }
    vec3 color = vColor.rgb * light + vEmission;
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, vColor.a);
}
)";

// Positions arrive in world space already, so there is no model matrix; vWorld is passed on for
// the fog distance.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The round mask maps uv 0..1 to -1..1 and fades between radius 0.8 and 1: at 0.9 alpha is halved,
// and the quad's corners are discarded.
const char* const kEffectFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform float uRound;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (uRound > 0.5) {
        float r = length(vUv * 2.0 - 1.0);
        alpha *= 1.0 - smoothstep(0.8, 1.0, r);
        if (alpha <= 0.003) discard;
    }
    vec3 color = vColor.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, alpha);
}
)";

// With z equal to w the depth is 1, the far plane, so a strict less-than depth test against a
// buffer cleared to 1 would reject the sky.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vNdc;
void main() {
    vNdc = aPosition;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// Rebuilds the view ray of each pixel from the camera axes. The square root makes the colour leave
// the horizon quickly: dir.y 0.25 is already an even mix.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalf;  // tan of half the horizontal and vertical field of view
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + uRight * (vNdc.x * uTanHalf.x) + uUp * (vNdc.y * uTanHalf.y));
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(dir.y)) : mix(uHorizon, uBottom, sqrt(-dir.y));
    fragColor = vec4(c, 1.0);
}
)";

// y is not flipped, so positions count from the bottom left, in the same units as uScreen: x 540
// of 1080 lands at 0, the middle.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::shaders
