#pragma once
// A scene that shows everything the renderer and the interface toolkit can draw, for looking at
// screenshots: every primitive, the lights, a particle burst, a trail, every control, the loading
// captions of all languages and a rich-text label.
namespace engine {
class Engine;
}

void RegisterGalleryScene(engine::Engine& engine, int index);
