// A weak reference to a GameObject or Component that reads as null once its target is destroyed.
// Use it for any reference kept across frames; raw pointers are only safe within one frame.
#pragma once

#include <memory>

namespace platform {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : target_(target) {  // NOLINT: implicit from a pointer, like the pointer it stands for
        if (target) life_ = target->lifeToken();
    }
    Handle(T& target) : Handle(&target) {}  // NOLINT

    T* get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    void reset() { *this = Handle(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace platform
