#pragma once
// Pictures of models made without GL. The interface is drawn after the scene, and the game also
// runs with no GL at all, so whatever a panel shows of a 3D model (a character's picture on a
// button, a model turning on a stand) is rasterized here on the CPU: the drawn mesh renderers of
// an object tree, at their world transforms, with their material colour, per-vertex colours and
// emission, lit by one sun and an ambient term as the game's renderer lights them, with a depth
// buffer and supersampled edges, into an interface texture whose background is transparent.
// One thread, no GL, fixed arithmetic order: the same tree gives the same pixels on every run.
// The buffers are kept between pictures, so pictures of one size allocate nothing after the first.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Mesh;
class Object;

// How the camera takes in the model.
enum class PictureFraming {
    // The model's bounds as the camera sees them fill the picture (a still picture).
    Tight,
    // An upright cylinder about the model's vertical axis (through the centre of the root's
    // children) that holds the model at every turn fills the picture: a model turning about that
    // axis keeps its size and place from frame to frame.
    Turntable,
};

// Where the camera looks from, in the frame of the picture's root object (its world position and
// rotation; its scale is not used).
struct PictureView {
    float yawDegrees = 0.0f;     // turn about the root's up; 0 looks along the root's +z
    float pitchDegrees = 12.0f;  // looking down onto the model (a slight top-down angle)
    float fieldOfView = 30.0f;   // vertical, degrees
    float margin = 0.05f;        // fraction of the width and of the height left free on each side
    PictureFraming framing = PictureFraming::Tight;
};

// The light of a picture, in the root's frame. The defaults are the game's own: the scene's sun
// (the default DirectionalLight at the scene's pitch 50 and yaw 30, travelling down and away from
// a camera that looks along +z, so fronts facing the camera are lit) and the default ambient.
struct PictureLight {
    Vector3 direction{0.3214f, -0.766f, 0.5567f};  // the way the light travels; normalized when used
    Vector3 color{1.0f, 0.96f, 0.9f};              // times intensity
    Vector3 ambient{0.45f, 0.45f, 0.5f};
};

class ModelPicture {
public:
    PictureView view;
    PictureLight light;
    // Samples per pixel along each axis (1..4): 3 gives ten levels of edge coverage. Pictures of
    // more than 16 million samples take fewer per pixel.
    int supersample = 3;

    // Renders the drawn mesh renderers of root's active subtree (root included; objects queued for
    // destruction and their subtrees left out) into texture, which
    // becomes width x height RGBA8 (rows bottom-up, straight alpha, 0 where no model covers) with
    // its version bumped. Sizes are kept within 1..4096. Front faces wind clockwise on screen
    // (mirrored objects the other way round, as the game's renderer draws them); transparent
    // materials blend over the opaque parts, back to front. Particles and trails are not drawn.
    // Returns the number of triangles that reached the picture (0: the texture is left clear).
    int Render(const Object& root, UiTexture& texture, int width, int height);

    // The camera of the last picture, in the root's frame (tests and tools).
    struct Eye {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along rotation * +z
        float tanHalfWidth = 0.0f;
        float tanHalfHeight = 0.0f;
    };
    const Eye& LastEye() const { return eye_; }

private:
    struct Item {
        const Mesh* mesh;
        Matrix4 model;  // mesh to root frame
        Vector4 tint;
        Vector3 emission;
        bool mirrored;
        bool transparent;
        float depth;           // view depth of the item's origin (transparent order)
        std::uint32_t first;   // first vertex in verts_
    };
    struct Vertex {
        Vector3 position;  // root frame, then camera space
        Vector4 color;     // lit, straight alpha
        std::int64_t x, y;  // sample coordinates from the bottom left, fixed point
        float invZ;         // 1 / view depth
    };

    void Gather(const Object& root);
    void TurntableAxis(const Object& root);
    void Light();
    bool Fit(float aspect);
    void Project(int sampleWidth, int sampleHeight);
    int Rasterize(const Item& item, bool blend);
    void Resolve(UiTexture& texture, int width, int height);

    Eye eye_;
    std::vector<Item> items_;
    std::vector<Vertex> verts_;
    std::vector<const Object*> stack_;
    std::vector<std::uint32_t> order_;  // transparent items, back to front
    std::vector<Vector3> fitPoints_;
    Vector3 turntableAxis_{0.0f};  // root frame
    // Sample buffers: 1 / depth (0: empty) and premultiplied RGBA8 (0xAABBGGRR), rows bottom-up.
    std::vector<float> depth_;
    std::vector<std::uint32_t> color_;
    int sampleWidth_ = 0;
    int sampleHeight_ = 0;
    int ss_ = 1;
    // Samples touched by the last picture (x0, y0 inclusive, x1, y1 exclusive): only they are cleared.
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
};

}  // namespace engine
