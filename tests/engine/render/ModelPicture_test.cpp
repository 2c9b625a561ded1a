// Pictures of models rasterized on the CPU: what covers the picture, what hides what, how it is
// lit, which faces are drawn (mirrored objects too), the texture's layout, and the two framings.
#include "engine/render/ModelPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

struct Rgba {
    int r, g, b, a;
};

class ModelPictureTest : public ::testing::Test {
protected:
    Object& Root() { return *root; }
    MeshRenderer& Add(std::shared_ptr<const Mesh> mesh, const Vector4& colour, const Vector3& at = Vector3(0.0f),
                      const Vector3& scale = Vector3(1.0f), Object* parent = nullptr) {
        Object& o = engine.ActiveScene().CreateObject("Part", parent ? parent : root);
        o.transform.SetLocalPosition(at);
        o.transform.SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(colour));
    }
    // Straight on, no margin: the front of what stands at the origin fills the picture.
    void StraightOn(float margin = 0.0f) {
        picture.view.pitchDegrees = 0.0f;
        picture.view.yawDegrees = 0.0f;
        picture.view.margin = margin;
    }
    int Render(int width = 64, int height = 64) { return picture.Render(*root, texture, width, height); }
    // x, y in pixels from the bottom left (the texture's rows run bottom-up).
    Rgba At(int x, int y) const {
        const std::uint8_t* p = &texture.pixels[(std::size_t(y) * std::size_t(texture.width) + std::size_t(x)) * 4u];
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel a point of the root's frame lands on in the last picture.
    std::pair<int, int> PixelOf(const Vector3& p) const {
        const ModelPicture::Eye& eye = picture.LastEye();
        const Vector3 q = Inverse(eye.rotation) * (p - eye.position);
        const float x = (q.x / q.z / eye.tanHalfWidth * 0.5f + 0.5f) * float(texture.width);
        const float y = (q.y / q.z / eye.tanHalfHeight * 0.5f + 0.5f) * float(texture.height);
        return {static_cast<int>(x), static_cast<int>(y)};
    }
    // Fraction of the picture's alpha that is covered.
    double Coverage() const {
        double sum = 0.0;
        for (std::size_t i = 3; i < texture.pixels.size(); i += 4) sum += texture.pixels[i] / 255.0;
        return sum / (double(texture.width) * double(texture.height));
    }
    static int Byte(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

    Engine engine;
    Object* root = &engine.ActiveScene().CreateObject("Root");
    ModelPicture picture;
    UiTexture texture;
};

TEST_F(ModelPictureTest, TheTextureIsRgbaOfTheAskedSizeAndEveryPictureBumpsItsVersion) {
    Add(Mesh::Box(), Vector4(1.0f));
    const std::uint64_t before = texture.version;
    EXPECT_GT(Render(48, 80), 0);
    EXPECT_EQ(texture.width, 48);
    EXPECT_EQ(texture.height, 80);
    EXPECT_EQ(texture.format, UiTexture::Format::RGBA8);
    EXPECT_EQ(texture.pixels.size(), 48u * 80u * 4u);
    EXPECT_EQ(texture.version, before + 1);
    Render(48, 80);
    EXPECT_EQ(texture.version, before + 2) << "a stand's texture is drawn again each frame";
}

TEST_F(ModelPictureTest, ABoxCoversTheMiddleOfItsPictureAndLeavesTheMarginsTransparent) {
    Add(Mesh::Box(), Vector4(1.0f));
    StraightOn(0.1f);
    Render();
    // Straight on, the box's front face is what reaches furthest out: it fills the picture but its
    // margin, a square of (1 - 2 * 0.1) of each side.
    EXPECT_NEAR(Coverage(), 0.8 * 0.8, 0.03);
    EXPECT_EQ(At(32, 32).a, 255);
    for (const auto& [x, y] : {std::pair{2, 2}, {61, 2}, {2, 61}, {61, 61}, {32, 2}, {2, 32}})
        EXPECT_EQ(At(x, y).a, 0) << "margin pixel " << x << "," << y;
}

TEST_F(ModelPictureTest, AnEmptyTreeHiddenPartsOrDestroyedOnesGiveAClearPicture) {
    MeshRenderer& hidden = Add(Mesh::Box(), Vector4(1.0f));
    hidden.visible = false;
    MeshRenderer& disabled = Add(Mesh::Sphere(), Vector4(1.0f));
    disabled.SetEnabled(false);
    Add(Mesh::Box(), Vector4(1.0f)).GetObject().SetActive(false);
    EXPECT_EQ(Render(), 0);
    EXPECT_EQ(Coverage(), 0.0);
    // A picture of something before leaves nothing behind either.
    hidden.visible = true;
    EXPECT_GT(Render(), 0);
    hidden.visible = false;
    EXPECT_EQ(Render(), 0);
    EXPECT_EQ(Coverage(), 0.0);
    // A model destroyed this frame (replaced by another) is gone from the picture at once.
    Object& replaced = Add(Mesh::Box(), Vector4(1.0f)).GetObject();
    Add(Mesh::Box(), Vector4(1.0f), Vector3(0.0f), Vector3(1.0f), &replaced);
    EXPECT_GT(Render(), 0);
    Destroy(&replaced);
    EXPECT_EQ(Render(), 0);
}

TEST_F(ModelPictureTest, RowsRunBottomUpAndRightIsRightAsTheCameraSeesIt) {
    // A red box above a blue one, a green one to their right (+x), seen from -z looking along +z.
    const Vector4 red(1, 0, 0, 1), blue(0, 0, 1, 1), green(0, 1, 0, 1);
    Add(Mesh::Box(), red, Vector3(0.0f, 1.0f, 0.0f));
    Add(Mesh::Box(), blue, Vector3(0.0f, -1.0f, 0.0f));
    Add(Mesh::Box(), green, Vector3(1.5f, -1.0f, 0.0f));
    StraightOn(0.02f);
    picture.light.direction = Vector3(0.0f, 0.0f, 1.0f);  // straight onto the fronts
    Render(64, 64);
    auto dominant = [](const Rgba& c) { return c.r > c.g + 60 && c.r > c.b + 60 ? 'r' : c.g > c.r + 60 && c.g > c.b + 60 ? 'g' : c.b > c.r + 60 && c.b > c.g + 60 ? 'b' : '?'; };
    // The three boxes span 2.5 wide and 3 high: the red one sits in the upper rows (high y).
    EXPECT_EQ(dominant(At(20, 52)), 'r');
    EXPECT_EQ(dominant(At(20, 12)), 'b');
    EXPECT_EQ(dominant(At(50, 12)), 'g') << "+x shows on the right: the picture is not mirrored";
    EXPECT_EQ(At(50, 52).a, 0) << "nothing above the green box";
}

TEST_F(ModelPictureTest, TheNearerSurfaceHidesTheFartherWhateverTheOrderTheyAreDrawnIn) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one added first" : "far one added first");
        for (Object* child : std::vector<Object*>(root->transform.Children())) child->SetActive(false);
        const Vector4 nearColour(0, 1, 0, 1), farColour(1, 0, 0, 1);
        auto addNear = [&] { Add(Mesh::Box(), nearColour, Vector3(0.0f, 0.0f, -1.0f), Vector3(0.5f)); };
        auto addFar = [&] { Add(Mesh::Box(), farColour, Vector3(0.0f, 0.0f, 1.0f), Vector3(2.0f)); };
        if (nearFirst) addNear(), addFar();
        else addFar(), addNear();
        StraightOn(0.05f);
        Render();
        const Rgba middle = At(32, 32);
        EXPECT_GT(middle.g, 100);
        EXPECT_EQ(middle.r, 0) << "the far red box shows through the near green one";
        const Rgba side = At(8, 32);
        EXPECT_GT(side.r, 100) << "the far box shows around the near one";
    }
}

// The sun lights what faces it; the far side gets the ambient light only, as in the game.
TEST_F(ModelPictureTest, TheSideFacingTheLightIsBrighterAndTheOtherGetsTheAmbientOnly) {
    struct Case {
        const char* name;
        Vector3 travel;  // the way the light goes
        bool leftLit;
    };
    for (const Case& c : {Case{"from the left", {1, 0, 0.2f}, true}, Case{"from the right", {-1, 0, 0.2f}, false}}) {
        SCOPED_TRACE(c.name);
        for (Object* child : std::vector<Object*>(root->transform.Children())) child->SetActive(false);
        Add(Mesh::Sphere(), Vector4(1.0f));
        StraightOn(0.05f);
        picture.light.direction = c.travel;
        Render();
        const Rgba left = At(12, 32), right = At(51, 32);
        const Rgba& lit = c.leftLit ? left : right;
        const Rgba& dark = c.leftLit ? right : left;
        EXPECT_GT(lit.r, dark.r + 60);
        EXPECT_EQ(dark.a, 255);
        // A white surface turned away from the sun shows the ambient colour itself.
        EXPECT_NEAR(dark.r, Byte(picture.light.ambient.r), 2);
        EXPECT_NEAR(dark.b, Byte(picture.light.ambient.b), 2);
    }
}

TEST_F(ModelPictureTest, MaterialColourVertexColoursAndEmissionCombineAsTheGameDrawsThem) {
    auto mesh = std::make_shared<Mesh>(Mesh::MakeBox(Vector3(1.0f)));
    mesh->colors.assign(mesh->positions.size(), Vector4(1.0f, 0.5f, 0.25f, 1.0f));
    MeshRenderer& r = Add(mesh, Vector4(0.8f, 0.8f, 1.0f, 1.0f));
    r.GetMaterial().EnableEmission(Vector4(0.1f, 0.2f, 0.0f, 1.0f));
    StraightOn(0.05f);
    picture.light.color = Vector3(0.0f);
    picture.light.ambient = Vector3(0.5f, 1.0f, 1.0f);
    Render();
    // colour = vertex colour x material colour x light + emission, each channel.
    const Rgba c = At(32, 32);
    EXPECT_NEAR(c.r, Byte(1.0f * 0.8f * 0.5f + 0.1f), 1);
    EXPECT_NEAR(c.g, Byte(0.5f * 0.8f * 1.0f + 0.2f), 1);
    EXPECT_NEAR(c.b, Byte(0.25f * 1.0f * 1.0f + 0.0f), 1);
    EXPECT_EQ(c.a, 255);
}

TEST_F(ModelPictureTest, OnlyFrontFacesAreDrawnAndMirroredObjectsKeepTheirFronts) {
    // One triangle facing the camera (clockwise seen from -z), and the same wound the other way.
    // Mirrored on x, a triangle still faces where it faced: the renderer turns the winding rule
    // round for mirrored objects, and so must the picture.
    const Vector3 a(-0.5f, -0.5f, 0.0f), b(0.0f, 0.5f, 0.0f), c(0.5f, -0.5f, 0.0f);
    auto front = std::make_shared<Mesh>();
    front->AddTriangle(a, b, c);
    auto back = std::make_shared<Mesh>();
    back->AddTriangle(a, c, b);
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        float scaleX;
        bool shown;
    };
    for (const Case& k : {Case{"front", front, 1.0f, true}, Case{"back", back, 1.0f, false},
                          Case{"front, mirrored", front, -1.0f, true}, Case{"back, mirrored", back, -1.0f, false}}) {
        SCOPED_TRACE(k.name);
        for (Object* child : std::vector<Object*>(root->transform.Children())) child->SetActive(false);
        Add(k.mesh, Vector4(1.0f), Vector3(0.0f), Vector3(k.scaleX, 1.0f, 1.0f));
        // A marker box beside it gives the framing something when the triangle is culled.
        Add(Mesh::Box(), Vector4(1.0f), Vector3(1.5f, 0.0f, 0.0f), Vector3(0.1f));
        StraightOn(0.05f);
        Render(128, 64);
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 90; ++x) covered += At(x, y).a > 0 ? 1 : 0;
        EXPECT_EQ(covered > 500, k.shown) << covered << " pixels covered";
    }
}

TEST_F(ModelPictureTest, AMirroredBoxLooksLikeTheBoxItMirrors) {
    // A closed box mirrored on x is the same box: the same faces must face the camera and be lit
    // the same (drawing its inside would show the dark far faces).
    StraightOn(0.1f);
    picture.view.yawDegrees = 30.0f;
    picture.view.pitchDegrees = 20.0f;
    MeshRenderer& box = Add(Mesh::Box(), Vector4(0.9f, 0.6f, 0.3f, 1.0f));
    Render();
    const std::vector<std::uint8_t> plain = texture.pixels;
    box.GetTransform().SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f));
    Render();
    int differ = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) differ += std::abs(int(plain[i]) - int(texture.pixels[i])) > 2 ? 1 : 0;
    EXPECT_LT(differ, 20) << "bytes that differ between the box and its mirror image";
}

TEST_F(ModelPictureTest, SupersamplingSoftensTheEdges) {
    Add(Mesh::Sphere(), Vector4(1.0f));
    StraightOn(0.05f);
    for (const int samples : {1, 3}) {
        picture.supersample = samples;
        Render();
        int partial = 0;
        for (std::size_t i = 3; i < texture.pixels.size(); i += 4) partial += texture.pixels[i] > 0 && texture.pixels[i] < 255;
        if (samples == 1) EXPECT_EQ(partial, 0) << "one sample per pixel: covered or not";
        else EXPECT_GT(partial, 60) << "the outline of the sphere is smoothed";
    }
}

// Faces that share an edge cover every sample along it exactly once: inside a closed shape no
// sample is missed, whatever the angle the edges cross the sample grid at.
TEST_F(ModelPictureTest, SharedEdgesLeaveNoCracks) {
    MeshRenderer& ball = Add(Mesh::Sphere(), Vector4(1.0f));
    StraightOn(0.05f);
    for (int turn = 0; turn < 8; ++turn) {
        SCOPED_TRACE("turned " + std::to_string(turn * 11) + " degrees");
        ball.GetTransform().SetLocalRotation(Euler(float(turn) * 7.0f, float(turn) * 11.0f, float(turn) * 3.0f));
        Render(96, 96);
        // Well inside the outline (the low-poly outline dips in at most a little).
        const auto [cx, cy] = PixelOf(Vector3(0.0f));
        int holes = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 30 * 30) holes += At(x, y).a < 255 ? 1 : 0;
        EXPECT_EQ(holes, 0);
    }
}

// Shown smaller or larger, a picture is sampled between its pixels: the transparent pixels just
// outside the figure carry the figure's colour, so no dark rim shows around it.
TEST_F(ModelPictureTest, TransparentPixelsBesideTheModelCarryItsColour) {
    Add(Mesh::Box(), Vector4(1.0f, 0.2f, 0.1f, 1.0f));
    StraightOn(0.2f);
    picture.light.direction = Vector3(0.0f, 0.0f, 1.0f);
    picture.supersample = 1;
    Render();
    int rim = 0;
    for (int y = 1; y < 63; ++y)
        for (int x = 1; x < 63; ++x) {
            const Rgba c = At(x, y);
            if (c.a != 0) continue;
            const bool besideFigure = At(x - 1, y).a > 0 || At(x + 1, y).a > 0 || At(x, y - 1).a > 0 || At(x, y + 1).a > 0;
            if (besideFigure) {
                ++rim;
                EXPECT_GT(c.r, 200) << x << "," << y;
                EXPECT_LT(c.b, 60) << x << "," << y;
            } else {
                EXPECT_EQ(c.r + c.g + c.b, 0) << "away from the figure the picture stays clear: " << x << "," << y;
            }
        }
    EXPECT_GT(rim, 100) << "the figure's outline was found";
}

TEST_F(ModelPictureTest, TransparentMaterialsBlendOverWhatLiesBehind) {
    Add(Mesh::Box(), Vector4(0.0f, 0.0f, 1.0f, 1.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(2.0f));
    Add(Mesh::Box(), Vector4(1.0f, 0.0f, 0.0f, 0.5f), Vector3(0.0f, 0.0f, -1.5f), Vector3(0.5f));
    Add(Mesh::Box(), Vector4(1.0f, 0.0f, 0.0f, 0.5f), Vector3(0.0f, 1.4f, -1.5f), Vector3(0.3f));
    StraightOn(0.05f);
    picture.light.color = Vector3(0.0f);
    picture.light.ambient = Vector3(1.0f);
    Render();
    const auto [mx, my] = PixelOf(Vector3(0.0f, 0.0f, -1.75f));  // the middle of the glass's front
    const Rgba middle = At(mx, my);
    EXPECT_EQ(middle.a, 255);
    EXPECT_NEAR(middle.r, 128, 3) << "half the red glass";
    EXPECT_NEAR(middle.b, 128, 3) << "half the blue box behind it";
    // Above the blue box the glass stands alone: half transparent, red.
    int glassOnly = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgba c = At(x, y);
            if (c.a > 110 && c.a < 145 && c.r > 240 && c.b < 10) ++glassOnly;
        }
    EXPECT_GT(glassOnly, 5);
}

TEST_F(ModelPictureTest, TheTurntableFramingStaysPutWhileTheModelTurnsAndTheTightOneFollows) {
    // A long bar off its child's centre, turned about the vertical like a model on a stand.
    Object& model = engine.ActiveScene().CreateObject("Model", root);
    Add(Mesh::Box(), Vector4(1.0f), Vector3(0.6f, 0.5f, 0.0f), Vector3(2.0f, 1.0f, 0.4f), &model);
    for (const PictureFraming framing : {PictureFraming::Turntable, PictureFraming::Tight}) {
        picture.view = PictureView{};
        picture.view.framing = framing;
        Vector3 first(0.0f);
        float largest = 0.0f;
        for (int step = 0; step < 12; ++step) {
            model.transform.SetLocalRotation(Euler(0.0f, float(step) * 30.0f, 0.0f));
            ASSERT_GT(Render(), 0);
            if (step == 0) first = picture.LastEye().position;
            largest = std::max(largest, Distance(first, picture.LastEye().position));
        }
        if (framing == PictureFraming::Turntable) EXPECT_LT(largest, 1e-4f) << "the camera never moves";
        else EXPECT_GT(largest, 0.1f) << "the tight framing fits each turn anew";
    }
}

TEST_F(ModelPictureTest, TheSameTreeGivesTheSamePixels) {
    Add(Mesh::Sphere(), Vector4(0.3f, 0.7f, 0.2f, 1.0f));
    Add(Mesh::Capsule(), Vector4(0.9f, 0.1f, 0.4f, 0.6f), Vector3(0.2f, 0.3f, -0.6f), Vector3(0.4f));
    Render(100, 70);
    const std::vector<std::uint8_t> first = texture.pixels;
    ModelPicture other;
    UiTexture again;
    other.Render(*root, again, 100, 70);
    EXPECT_EQ(first, again.pixels);
    Render(100, 70);
    EXPECT_EQ(first, texture.pixels) << "buffers kept from the last picture change nothing";
}

}  // namespace
}  // namespace engine
