#pragma once
// Weak handles between scene objects. A handle reads as missing once its target is destroyed,
// so "if it still exists" is a test on the handle, never a guess about a pointer.
#include <cassert>
#include <memory>

namespace engine {

// Shared flag that outlives the object it describes.
struct LifeToken {
    bool alive = true;
};

// Base of everything a handle can point at (objects and components).
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Lifetime() { token_->alive = false; }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), token_(target ? target->Token() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return token_ && token_->alive ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* t = Get();
        assert(t && "dereferenced a handle to a destroyed object");
        return t;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
