#pragma once
// Writes interface textures as PNG files for a person to look at: the folder named by
// BACKSWING_SHOTS_DIR, or nowhere when it is not set.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"

namespace pictures_test {

inline std::string ShotsFolder() {
    const char* d = std::getenv("BACKSWING_SHOTS_DIR");
    return d ? std::string(d) : std::string();
}

// The texture's rows run bottom-up; a PNG's top-down.
inline engine::PixelBuffer TopDown(const engine::UiTexture& texture) {
    engine::PixelBuffer image;
    image.width = texture.width;
    image.height = texture.height;
    image.rgba.resize(texture.pixels.size());
    const std::size_t row = std::size_t(texture.width) * 4u;
    for (int y = 0; y < texture.height; ++y)
        std::copy_n(texture.pixels.begin() + std::ptrdiff_t(std::size_t(y) * row), row,
                    image.rgba.begin() + std::ptrdiff_t(std::size_t(texture.height - 1 - y) * row));
    return image;
}

// Writes the texture as <folder>/<name>.png when a folder is set; true when written or not asked.
inline bool Keep(const engine::UiTexture& texture, const std::string& name, std::string* error = nullptr) {
    const std::string folder = ShotsFolder();
    if (folder.empty()) return true;
    std::filesystem::create_directories(folder);
    return engine::WritePng(TopDown(texture), (std::filesystem::path(folder) / (name + ".png")).string(), error);
}

// Lays pictures out in rows of `perRow` over a grey ground (one sheet to look at), as a texture.
inline engine::UiTexture Sheet(const std::vector<std::shared_ptr<const engine::UiTexture>>& pictures, int perRow) {
    engine::UiTexture sheet;
    if (pictures.empty() || !pictures.front()) return sheet;
    const int w = pictures.front()->width, h = pictures.front()->height;
    const int rows = (static_cast<int>(pictures.size()) + perRow - 1) / perRow;
    sheet.width = w * perRow;
    sheet.height = h * rows;
    sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height) * 4u, 0u);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            const bool light = ((x / w) + (y / h)) % 2 == 0;
            std::uint8_t* p = &sheet.pixels[(std::size_t(y) * std::size_t(sheet.width) + std::size_t(x)) * 4u];
            p[0] = p[1] = p[2] = light ? 150 : 120;
            p[3] = 255;
        }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const engine::UiTexture* pic = pictures[i].get();
        if (!pic || pic->width != w || pic->height != h) continue;
        // The first picture at the top left: sheet rows run bottom-up like every texture.
        const int ox = int(i) % perRow * w, oy = (rows - 1 - int(i) / perRow) * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* s = &pic->pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4u];
                std::uint8_t* d = &sheet.pixels[(std::size_t(oy + y) * std::size_t(sheet.width) + std::size_t(ox + x)) * 4u];
                const int a = s[3];
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            }
    }
    return sheet;
}

}  // namespace pictures_test
