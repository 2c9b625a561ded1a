#pragma once
// Draws a mesh with a material at its object's transform. GL-free: the Renderer reads it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    // Drawn only while visible, enabled and on an active object.
    bool visible = true;

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // This renderer's own material: on first use a copy of the shared one is made, so edits here
    // never show on other renderers that shared it.
    Material& GetMaterial();
    // The material as shared with other renderers (edits show on all of them). While the renderer
    // has an own copy, this returns the material it was copied from.
    const std::shared_ptr<Material>& SharedMaterial() const { return shared_; }
    // Gives the renderer a shared material and drops its own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // What is drawn: the own copy when there is one, else the shared material (may be null: white).
    const Material* DrawnMaterial() const { return own_ ? own_.get() : shared_.get(); }
    bool HasOwnMaterial() const { return own_ != nullptr; }

    // True when this renderer should be drawn this frame.
    bool IsDrawn() const { return visible && mesh_ && IsActiveAndEnabled(); }

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    std::unique_ptr<Material> own_;
};

}  // namespace engine
