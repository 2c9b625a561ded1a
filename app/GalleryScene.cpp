/*
 * Builds a fixed showcase of the renderer and the interface. The registered callback first fills
 * the 3D world, then adds a canvas of captions and controls; small helpers create an object,
 * attach its main component and hand back a reference for the caller to finish. The layout is all
 * constants, and the one component defined here, Orbiter, moves on the game clock. The controls
 * get no callbacks, so using them changes nothing else in the scene.
 */
#include "app/GalleryScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// The loading captions of every language the game greets in.
const std::vector<std::string> kCaptions = {
    "載入中", "INDLÆSER", "CHARGEMENT", "LÄDT",   "CARICAMENTO", "ロード中",     "불러오는 중", "LADEN",
    "ŁADOWANIE", "CARREGANDO", "ЗАГРУЗКА", "CARGANDO", "LADDAR", "YÜKLENİYOR", "LOADING"};

// Moves in a circle so the trail behind it shows.
class Orbiter : public Component {
public:
    Vector3 center{0.0f};
    float radius = 1.0f;
    float speed = 2.0f;

protected:
    void OnUpdate() override {
        float t = static_cast<float>(Time::TimeSinceStart()) * speed;
        // Worked out anew from the clock, so nothing accumulates and a position set elsewhere is
        // overwritten. With the comet's values, t = 0 gives (1.8, 1.0, 3.5), and speed 2 makes one
        // turn in about 3.14 s. Doubling t for the height makes it rise and fall twice in each
        // turn.
        GetTransform().SetPosition(center + Vector3(std::cos(t) * radius, 0.3f * std::sin(t * 2.0f), std::sin(t) * radius));
    }
};

// Each call makes a new Material, so one shape's colour can change without touching another; the
// mesh is const and may be shared. The name labels both the object and its material.
Object& Shape(Scene& scene, const std::string& name, std::shared_ptr<const Mesh> mesh, const Vector4& colour,
              const Vector3& at, const Vector3& scale = Vector3(1.0f)) {
    Object& o = scene.CreateObject(name);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(colour, name));
    o.transform.SetPosition(at);
    o.transform.SetLocalScale(scale);
    return o;
}

// Base of Label and Panel: a child object whose RectTransform is placed against an anchor on its
// parent, where 0, 0 is the bottom left and 1, 1 the top right. Offsets are signed, so a rectangle
// held to the top or right edge needs a negative one to move inwards.
RectTransform& Rect(Scene& scene, Object& parent, const std::string& name, Vector2 anchor, Vector2 size,
                    Vector2 position) {
    Object& o = scene.CreateObject(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.Place(anchor, size, position);
    return rt;
}

Text& Label(Scene& scene, Object& parent, const std::string& name, const std::string& text, Vector2 anchor,
            Vector2 size, Vector2 position, float fontSize, TextAnchor align = TextAnchor::MiddleLeft) {
    RectTransform& rt = Rect(scene, parent, name, anchor, size, position);
    Text& t = rt.GetObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    // White unless the caller changes it afterwards, as the text field below has to.
    t.color = Vector4(1.0f);
    return t;
}

Image& Panel(Scene& scene, Object& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position,
             const Vector4& colour, float radius = 0.0f) {
    RectTransform& rt = Rect(scene, parent, name, anchor, size, position);
    Image& img = rt.GetObject().AddComponent<Image>();
    img.color = colour;
    img.cornerRadius = radius;
    return img;
}

void BuildWorld(Scene& scene) {
    // RenderSettings is shared state, not part of the scene, so values set earlier could otherwise
    // carry over. Reset has to come before the assignments below or it would undo them.
    RenderSettings::Reset();
    RenderSettings::skyMode = SkyMode::Gradient;
    RenderSettings::skyTopColor = Vector4(0.25f, 0.45f, 0.85f, 1.0f);
    RenderSettings::skyHorizonColor = Vector4(0.85f, 0.9f, 1.0f, 1.0f);
    RenderSettings::skyBottomColor = Vector4(0.5f, 0.6f, 0.7f, 1.0f);
    RenderSettings::fog = true;
    // Same colour as the sky's horizon, so distant ground fades into the sky without a hard edge.
    RenderSettings::fogColor = Vector4(0.85f, 0.9f, 1.0f, 1.0f);
    RenderSettings::fogStartDistance = 14.0f;
    RenderSettings::fogEndDistance = 40.0f;

    Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    Camera& cam = camera.AddComponent<Camera>();
    cam.SetFieldOfView(60.0f);
    // Looking down past the row of shapes keeps them above the interface panels.
    camera.transform.SetPosition(Vector3(0.0f, 3.0f, -4.5f));
    camera.transform.LookAt(Vector3(0.0f, -2.2f, 5.0f));

    Object& sun = scene.CreateObject("Sun");
    sun.AddComponent<DirectionalLight>();
    sun.transform.SetRotation(Euler(45.0f, -30.0f, 0.0f));

    Shape(scene, "Ground", Mesh::Plane(), Vector4(0.35f, 0.6f, 0.35f, 1.0f), Vector3(0, -0.5f, 6), Vector3(30, 1, 30));
    Shape(scene, "Box", Mesh::Box(), Vector4(0.9f, 0.3f, 0.25f, 1), Vector3(-2.4f, 0.0f, 2.0f));
    Shape(scene, "Sphere", Mesh::Sphere(), Vector4(0.25f, 0.5f, 0.95f, 1), Vector3(-0.8f, 0.0f, 2.0f));
    Shape(scene, "Cylinder", Mesh::Cylinder(), Vector4(0.95f, 0.8f, 0.2f, 1), Vector3(0.8f, 0.0f, 2.0f));
    Shape(scene, "Cone", Mesh::Cone(), Vector4(0.6f, 0.3f, 0.8f, 1), Vector3(2.4f, 0.0f, 2.0f));
    // The back pair stands at x -1.6 and 1.6, in the gaps of the front row, whose shapes are 1.6
    // apart.
    Shape(scene, "Capsule", Mesh::Capsule(), Vector4(0.2f, 0.8f, 0.7f, 1), Vector3(-1.6f, 0.2f, 4.5f));
    Shape(scene, "Glass", Mesh::Box(), Vector4(0.6f, 0.9f, 1.0f, 0.45f), Vector3(1.6f, 0.1f, 4.5f), Vector3(1.2f));

    Object& lamp = scene.CreateObject("Campfire light");
    PointLight& pl = lamp.AddComponent<PointLight>();
    pl.color = Vector4(1.0f, 0.55f, 0.2f, 1.0f);
    pl.intensity = 2.5f;
    pl.range = 5.0f;
    // Between the two rows at z 2 and 4.5. The farthest shape centres, box and cone, are about 2.8
    // units away, inside the range of 5.
    lamp.transform.SetPosition(Vector3(0.0f, 0.8f, 3.2f));

    Object& burst = scene.CreateObject("Burst");
    burst.transform.SetPosition(Vector3(0.0f, 1.5f, 6.5f));
    ParticleSystem& ps = burst.AddComponent<ParticleSystem>();
    ps.looping = true;
    ps.duration = 1.0f;
    // No steady flow: the particles come from the burst alone, 60 at the start of each one-second
    // loop. Lifetimes reach 1.2 s, so the last of one burst can overlap the next by up to 0.2 s.
    ps.rateOverTime = 0.0f;
    ps.bursts.push_back(ParticleBurst{0.0f, 60});
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = 0.2f;
    ps.startLifetime = FloatRange(0.8f, 1.2f);
    ps.startSpeed = FloatRange(1.5f, 3.0f);
    ps.startSize = FloatRange(0.15f, 0.3f);
    ps.gravityModifier = 0.3f;
    ps.startColor = Vector4(1.0f, 0.85f, 0.3f, 1.0f);
    ps.colorOverLifetime = ColorGradient::FromTo(Vector4(1.0f), Vector4(1.0f, 0.3f, 0.1f, 0.0f));
    ps.sizeOverLifetime = Curve::Linear(1.0f, 0.2f);

    Object& comet = scene.CreateObject("Comet");
    Orbiter& orbit = comet.AddComponent<Orbiter>();
    orbit.center = Vector3(0.0f, 1.0f, 3.5f);
    orbit.radius = 1.8f;
    comet.AddComponent<MeshRenderer>(Mesh::Sphere(), std::make_shared<Material>(Vector4(1, 1, 1, 1), "Comet"));
    comet.transform.SetLocalScale(Vector3(0.3f));
    TrailRenderer& trail = comet.AddComponent<TrailRenderer>();
    // In 0.6 s the comet turns 1.2 radians, a little under a fifth of its circle, so the tail does
    // not close into a ring.
    trail.time = 0.6f;
    trail.width = 0.25f;
    trail.colorGradient = ColorGradient::FromTo(Vector4(1.0f, 1.0f, 1.0f, 1.0f), Vector4(0.3f, 0.6f, 1.0f, 0.0f));
}

void BuildInterface(Scene& scene) {
    Object& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();

    // Title with a rich-text colour run and an outline.
    Text& title = Label(scene, canvasObject, "Title", "Back<color=#FFD23F>swing</color> <color=red>gallery</color>",
                        Vector2(0.5f, 1.0f), Vector2(1000, 120), Vector2(0, -90), 84.0f, TextAnchor::MiddleCenter);
    title.effect = TextEffect::Outline;
    title.effectColor = Vector4(0, 0, 0, 0.8f);

    // Captions panel, bottom left.
    Image& captions = Panel(scene, canvasObject, "Captions", Vector2(0.0f, 0.0f), Vector2(500, 930), Vector2(20, 20),
                            Vector4(0.0f, 0.0f, 0.0f, 0.55f), 24.0f);
    for (size_t i = 0; i < kCaptions.size(); ++i) {
        // Rows are 58 high and start 20 below the top: the fifteenth begins at -832 and ends at
        // -890, within the panel's 930. A sixteenth would end at -948, so one more caption needs a
        // taller panel or tighter rows.
        Label(scene, captions.GetObject(), "Caption " + std::to_string(i), kCaptions[i], Vector2(0.0f, 1.0f),
              Vector2(460, 58), Vector2(20, -20.0f - 58.0f * static_cast<float>(i)), 42.0f);
    }

    // Controls panel, bottom right.
    Image& controls = Panel(scene, canvasObject, "Controls", Vector2(1.0f, 0.0f), Vector2(500, 930),
                            Vector2(-20, 20), Vector4(0.1f, 0.1f, 0.2f, 0.6f), 24.0f);
    Object& panel = controls.GetObject();

    Image& buttonImage = Panel(scene, panel, "Play button", Vector2(0.5f, 1.0f), Vector2(400, 110), Vector2(0, -40),
                               Vector4(0.2f, 0.75f, 0.3f, 1.0f), 40.0f);
    Button& button = buttonImage.GetObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&buttonImage);
    Label(scene, buttonImage.GetObject(), "Play label", "PLAY", Vector2(0.5f, 0.5f), Vector2(400, 110), Vector2(0, 0),
          56.0f, TextAnchor::MiddleCenter);

    // Slider: background, fill and handle.
    Image& track = Panel(scene, panel, "Volume slider", Vector2(0.5f, 1.0f), Vector2(400, 30), Vector2(0, -200),
                         Vector4(0.3f, 0.3f, 0.35f, 1.0f), 15.0f);
    Image& fill = Panel(scene, track.GetObject(), "Fill", Vector2(0.0f, 0.5f), Vector2(400, 30), Vector2(200, 0),
                        Vector4(0.95f, 0.7f, 0.2f, 1.0f), 15.0f);
    // Takes no pointer hits, so a press on the filled part reaches the track below, whose object
    // holds the Slider.
    fill.raycastTarget = false;
    fill.GetObject().GetComponent<RectTransform>()->Stretch();  // the slider moves its anchors
    Image& handle = Panel(scene, track.GetObject(), "Handle", Vector2(0.0f, 0.5f), Vector2(56, 56), Vector2(0, 0),
                          Vector4(1.0f), 28.0f);
    // A centred pivot puts the middle of the 56-wide handle on its anchor; with the pivot on its
    // left edge it would sit 28 too far right.
    handle.GetObject().GetComponent<RectTransform>()->pivot = Vector2(0.5f, 0.5f);
    Slider& slider = track.GetObject().AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(fill.GetObject().GetComponent<RectTransform>());
    slider.handleRect = Ref<RectTransform>(handle.GetObject().GetComponent<RectTransform>());
    // Set once both rects are linked, so the value has something to move: 0.65 of the 400-wide
    // track is 260.
    slider.SetValue(0.65f);

    // Toggle with its checkmark.
    Image& box = Panel(scene, panel, "Sound toggle", Vector2(0.0f, 1.0f), Vector2(70, 70), Vector2(50, -290),
                       Vector4(0.9f, 0.9f, 0.9f, 1.0f), 10.0f);
    Image& check = Panel(scene, box.GetObject(), "Checkmark", Vector2(0.5f, 0.5f), Vector2(44, 44), Vector2(0, 0),
                         Vector4(0.15f, 0.6f, 0.25f, 1.0f), 6.0f);
    // As with the slider's fill, presses pass to the box that holds the Toggle.
    check.raycastTarget = false;
    Toggle& toggle = box.GetObject().AddComponent<Toggle>();
    toggle.checkmark = Ref<Graphic>(&check);
    toggle.SetIsOn(true);
    // A child of the panel, not of the box. x 150 is the box's 50 plus its width of 70 and a gap
    // of 30.
    Label(scene, panel, "Toggle label", "Sound", Vector2(0.0f, 1.0f), Vector2(300, 70), Vector2(150, -290), 44.0f);

    // Text field with a placeholder.
    Image& field = Panel(scene, panel, "Name field", Vector2(0.5f, 1.0f), Vector2(400, 80), Vector2(0, -400),
                         Vector4(1.0f), 12.0f);
    // Text and placeholder take the same rectangle, 15 in from each side of the 400-wide field,
    // and the TextField gets a link to each.
    Text& fieldText = Label(scene, field.GetObject(), "Field text", "", Vector2(0.5f, 0.5f), Vector2(370, 80),
                            Vector2(0, 0), 40.0f);
    // Label's white would be invisible on the white field.
    fieldText.color = Vector4(0.1f, 0.1f, 0.1f, 1.0f);
    Text& placeholder = Label(scene, field.GetObject(), "Placeholder", "Your name", Vector2(0.5f, 0.5f),
                              Vector2(370, 80), Vector2(0, 0), 40.0f);
    placeholder.color = Vector4(0.5f, 0.5f, 0.5f, 1.0f);
    TextField& tf = field.GetObject().AddComponent<TextField>();
    tf.textComponent = Ref<Text>(&fieldText);
    tf.placeholder = Ref<Graphic>(&placeholder);

    // Fill amounts: horizontal, vertical and radial bars.
    Image& bar = Panel(scene, panel, "Level bar", Vector2(0.5f, 1.0f), Vector2(400, 40), Vector2(0, -520),
                       Vector4(0.3f, 0.8f, 1.0f, 1.0f), 20.0f);
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.7f;
    Image& column = Panel(scene, panel, "Fever bar", Vector2(0.0f, 1.0f), Vector2(60, 220), Vector2(50, -610),
                          Vector4(1.0f, 0.35f, 0.2f, 1.0f), 0.0f);
    column.fillMethod = FillMethod::Vertical;
    column.fillAmount = 0.45f;
    Image& dial = Panel(scene, panel, "Countdown", Vector2(0.5f, 1.0f), Vector2(220, 220), Vector2(60, -610),
                        Vector4(0.95f, 0.85f, 0.2f, 1.0f), 110.0f);
    dial.fillMethod = FillMethod::Radial360;
    dial.fillOrigin = Image::kRadialTop;
    // Measured from the top, 0.6 of a turn is 216 degrees. The corner radius of 110, half the
    // side, makes the square a disc.
    dial.fillAmount = 0.6f;
    Label(scene, dial.GetObject(), "Countdown label", "<color=#FFFFFFFF>3</color>", Vector2(0.5f, 0.5f),
          Vector2(220, 220), Vector2(0, 0), 90.0f, TextAnchor::MiddleCenter);
    // The colour tag has no value and neither tag is closed, so this label shows what Text makes
    // of broken markup.
    Label(scene, panel, "Malformed", "<color=>plain <b>text", Vector2(0.5f, 0.0f), Vector2(460, 60), Vector2(0, 30),
          36.0f, TextAnchor::MiddleCenter);
}

}  // namespace

void RegisterGalleryScene(Engine& engine, int index) {
    engine.Scenes().Register(index, "Gallery", [](Scene& scene) {
        BuildWorld(scene);
        BuildInterface(scene);
    });
}
