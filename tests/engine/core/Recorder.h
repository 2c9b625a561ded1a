/*
 * Each hook override appends the component's name and a fixed suffix, so one journal shared by
 * several recorders shows the order of hooks across objects. Tests match these strings exactly.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace core_test {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    void Clear() { lines.clear(); }
};

class Recorder : public engine::Component {
public:
    Recorder(Journal& j, std::string id) : journal(j), name(std::move(id)) {}
    // Not owned: the journal must outlive the recorder, including the disable and destroy hooks
    // that run at engine teardown.
    Journal& journal;
    std::string name;

protected:
    void OnCreate() override { journal.Add(name + ".create"); }
    void OnEnable() override { journal.Add(name + ".enable"); }
    void OnStart() override { journal.Add(name + ".start"); }
    void OnPhysicsStep() override { journal.Add(name + ".step"); }
    void OnUpdate() override { journal.Add(name + ".update"); }
    void OnLateUpdate() override { journal.Add(name + ".late"); }
    void OnDisable() override { journal.Add(name + ".disable"); }
    void OnDestroy() override { journal.Add(name + ".destroy"); }
};

}  // namespace core_test
