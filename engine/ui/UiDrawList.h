#pragma once
// What the interface toolkit hands to the renderer each frame: textured, coloured triangles in
// screen pixels (origin bottom left, y up), in drawing order. Keeps engine/ui free of GL.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A CPU-side image the renderer uploads (again whenever `version` changes).
struct UiTexture {
    enum class Format { RGBA8, Alpha8 };
    int width = 0;
    int height = 0;
    Format format = Format::RGBA8;
    std::vector<std::uint8_t> pixels;  // rows bottom-up, tightly packed
    std::uint64_t version = 1;
};

struct UiVertex {
    Vector2 position;  // pixels
    Vector2 uv;
    Vector4 color;  // linear 0..1, straight alpha
};

// Consecutive triangles sharing one texture and clip rectangle.
struct UiDrawCommand {
    std::shared_ptr<const UiTexture> texture;  // nullptr: plain colour
    Vector4 clip{0.0f, 0.0f, 1e9f, 1e9f};      // x, y, width, height in pixels
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace engine
