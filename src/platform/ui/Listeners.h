// An ordered list of callbacks with ids for removal, as widgets keep them for clicks, value changes and
// animation ends. Engine layer: depends on the standard library only.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id for remove().
    int add(Listener listener) {
        assert(listener && "a listener must be callable");
        slots_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void remove(int id) {
        std::erase_if(slots_, [id](const Slot& s) { return s.id == id; });
    }
    bool empty() const { return slots_.empty(); }

    // Calls the listeners there when the call begins, in the order added: a listener may add or remove
    // listeners (for the next call) and destroy the owner whose life token is `owner`, after which the rest
    // are skipped.
    template <class... CallArgs>
    void call(const std::weak_ptr<const void>& owner, CallArgs&&... args) const {
        if (slots_.empty()) return;
        const std::vector<Slot> slots = slots_;
        for (const Slot& slot : slots) {
            if (owner.expired()) return;
            slot.listener(args...);
        }
    }

private:
    struct Slot {
        int id = 0;
        Listener listener;
    };

    std::vector<Slot> slots_;
    int nextId_ = 1;
};

}  // namespace platform
