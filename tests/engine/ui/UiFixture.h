#pragma once
// A small interface scene: one engine with the UiSystem, a screen size, helpers to build a
// canvas tree and to drive the pointer the way the window layer does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::InputControl::Reset();
        engine::InputControl::SetScreenSize({1080.0f, 1920.0f});
    }

    engine::Object& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        engine::Object& o = e.ActiveScene().CreateObject(name);
        o.AddComponent<engine::Canvas>().sortOrder = sortOrder;
        return o;
    }

    // A rectangle anchored (and pivoted) at one point of its parent.
    engine::RectTransform& MakeRect(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                    engine::Vector2 size, engine::Vector2 position = {0.0f, 0.0f}) {
        engine::Object& o = e.ActiveScene().CreateObject(name, &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.Place(anchor, size, position);
        return rt;
    }

    engine::Image& MakeImage(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 position = {0.0f, 0.0f}) {
        return MakeRect(parent, name, anchor, size, position).GetObject().AddComponent<engine::Image>();
    }

    // Pointer down, one frame, up, one frame (edges cleared between frames, as the window does).
    void Tap(engine::Vector2 p) {
        Down(p);
        Up(p);
    }
    void Down(engine::Vector2 p) {
        engine::InputControl::BeginFrame();
        engine::InputControl::PointerDown(p);
        e.RunFrames(1);
    }
    void Move(engine::Vector2 p) {
        engine::InputControl::BeginFrame();
        engine::InputControl::PointerMove(p);
        e.RunFrames(1);
    }
    void Up(engine::Vector2 p) {
        engine::InputControl::BeginFrame();
        engine::InputControl::PointerUp(p);
        e.RunFrames(1);
    }

    engine::Engine e;
    engine::UiSystem& ui = e.AddSystem<engine::UiSystem>();
};

}  // namespace ui_test
