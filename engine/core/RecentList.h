#pragma once
// A record that components keep for tests and the debug console ("what sounded", "what was
// shown"). It reads like the vector it is, but it only keeps the recent entries: a player who
// plays every day must not see these records grow without bound. When it reaches twice its
// keep count it drops the oldest half at once, so an append stays cheap on average and memory
// stays below twice the keep count.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RecentList : public std::vector<T> {
public:
    // Enough for everything one attempt (or one test) records, many times over.
    static constexpr std::size_t kDefaultKeep = 1024;

    RecentList() = default;
    explicit RecentList(std::size_t keep) : keep_(keep > 0 ? keep : 1) {}

    std::size_t Keep() const { return keep_; }

    void push_back(const T& value) {
        Trim();
        std::vector<T>::push_back(value);
    }
    void push_back(T&& value) {
        Trim();
        std::vector<T>::push_back(std::move(value));
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        Trim();
        return std::vector<T>::emplace_back(std::forward<Args>(args)...);
    }

private:
    void Trim() {
        if (this->size() >= 2 * keep_) this->erase(this->begin(), this->end() - static_cast<std::ptrdiff_t>(keep_) + 1);
    }

    std::size_t keep_ = kDefaultKeep;
};

} // namespace engine
