#pragma once
// Takes the counter hit's explanation down on any frame the pointer is pressed. The slow motion
// of the explanation ends elsewhere (the counter hit's own slow motion, or the flow's hide).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CounterHitExplainControlUI;

class CounterHitTapHandler : public engine::Component {
public:
    // Found in the scene at creation when not set.
    engine::Ref<CounterHitExplainControlUI> counterHitExplainControlUI;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
