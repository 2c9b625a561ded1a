#pragma once
// A small scene that exercises the engine until the game scenes take over: objects from a template
// placed by the shared generator, spinning and bobbing on the game clock, with a checksum of their
// poses logged so that two runs with the same seed can be compared line by line.
namespace engine {
class Engine;
}

void RegisterDemoScene(engine::Engine& engine, int index);
