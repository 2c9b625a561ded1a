#pragma once
// List helpers over the engine's one shared generator (engine::Random), so a seed reproduces every
// shuffle and pick.
#include <optional>
#include <utility>
#include <vector>

class MathHelper {
public:
    // Shuffles in place from the end: for n from the count down to 2, draws k in [0, n), lowers n
    // by one and swaps elements k and n.
    template <class T>
    static void ShuffleElements(std::vector<T>& list);

    // Removes and returns the first element; nothing for an empty list.
    template <class T>
    static std::optional<T> PopElement(std::vector<T>& list);

    // A uniform element and its index in resultIndex. With exceptIndex >= 0 the element is drawn
    // among those whose index differs from it. An empty list gives T{} and -1 (logged); a single
    // element that is also the exception is returned anyway (logged), as nothing else is left.
    template <class T>
    static T GetRandomElementWithException(const std::vector<T>& list, int exceptIndex, int& resultIndex);

    // The index drawn by GetRandomElementWithException for a list of count elements; -1 when empty.
    static int RandomIndexWithException(int count, int exceptIndex);
    // Uniform integer in [0, count).
    static int RandomIndex(int count);
};

template <class T>
void MathHelper::ShuffleElements(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = RandomIndex(n);
        --n;
        using std::swap;
        swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

template <class T>
std::optional<T> MathHelper::PopElement(std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    T first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

template <class T>
T MathHelper::GetRandomElementWithException(const std::vector<T>& list, int exceptIndex, int& resultIndex) {
    resultIndex = RandomIndexWithException(static_cast<int>(list.size()), exceptIndex);
    if (resultIndex < 0) return T{};
    return list[static_cast<std::size_t>(resultIndex)];
}
