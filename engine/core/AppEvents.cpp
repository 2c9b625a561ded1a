/*
 * Keeps one process-wide list of focus and pause listeners beside the last known value of each
 * state. A raise compares against that value, stores the new one, then calls the matching
 * listeners, so repeats stay silent.
 */
#include "engine/core/AppEvents.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Entry {
    int id;
    bool focus;  // else pause
    AppEvents::Listener listener;
};
struct State {
    std::vector<Entry> entries;
    int nextId = 1;
    bool hasFocus = true;
    bool paused = false;
};
State& S() {
    static State state;
    return state;
}
void Raise(bool focus, bool value) {
    // A listener may unsubscribe itself: call over a copy.
    std::vector<Entry> copy = S().entries;
    // A listener added during this loop is not in the copy and first hears the next change.
    for (const Entry& e : copy)
        if (e.focus == focus && e.listener) e.listener(value);
}
}  // namespace

int AppEvents::SubscribeFocus(Listener listener) {
    S().entries.push_back({S().nextId, true, std::move(listener)});
    return S().nextId++;
}

int AppEvents::SubscribePause(Listener listener) {
    S().entries.push_back({S().nextId, false, std::move(listener)});
    return S().nextId++;
}

void AppEvents::Unsubscribe(int id) {
    auto& v = S().entries;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }), v.end());
}

void AppEvents::RaiseFocus(bool hasFocus) {
    // The state starts as focused, so a first RaiseFocus(true) calls nobody.
    if (S().hasFocus == hasFocus) return;
    S().hasFocus = hasFocus;
    Raise(true, hasFocus);
}

void AppEvents::RaisePause(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    Raise(false, paused);
}

void AppEvents::Reset() { S() = State{}; }

}  // namespace engine
