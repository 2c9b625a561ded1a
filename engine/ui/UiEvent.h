#pragma once
// A list of callbacks a control calls (a button's click, a slider's new value, ...).
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    // Calls every listener in the order added; listeners may add or remove listeners meanwhile.
    void Invoke(Args... args) const {
        const std::vector<Listener> copy = listeners_;
        for (const auto& l : copy)
            if (l) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
