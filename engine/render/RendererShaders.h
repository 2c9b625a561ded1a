#pragma once
// GLSL sources of the renderer. Written in the common subset of GLSL 330 core and GLSL ES 3.00;
// ShaderSource prefixes the #version line of the target (desktop now, phones later).
#include <string>

namespace engine::shaders {

enum class Dialect { Desktop330, Es300 };

// The full source of a shader stage: the #version line (and precision for ES), then body.
std::string ShaderSource(const char* body, Dialect dialect);

// Lit, instanced meshes: per-vertex position, normal, colour; per-instance model matrix, colour, emission.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Unlit coloured geometry in world space with fog (particles with a round mask, trails without).
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
// Full-screen gradient sky.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The interface: pixels to clip space, textured and coloured.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
