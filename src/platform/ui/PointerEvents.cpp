#include "platform/ui/PointerEvents.h"

#include <cassert>

namespace platform {
namespace {

unsigned kindOf(PointerEvents::Type type) {
    switch (type) {
        case PointerEvents::Type::Enter:
        case PointerEvents::Type::Exit:
            return PointerTarget::kEnter;
        case PointerEvents::Type::Down:
        case PointerEvents::Type::Up:
        case PointerEvents::Type::Click:
            return PointerTarget::kPress;
        case PointerEvents::Type::BeginDrag:
        case PointerEvents::Type::Drag:
        case PointerEvents::Type::EndDrag:
            return PointerTarget::kDrag;
    }
    return 0;
}

}  // namespace

int PointerEvents::on(Type type, Listener listener) {
    assert(listener && "a pointer listener must be callable");
    listeners_.push_back({nextId_, type, std::move(listener)});
    updateKinds();
    return nextId_++;
}

void PointerEvents::remove(int id) {
    std::erase_if(listeners_, [id](const Slot& s) { return s.id == id; });
    updateKinds();
}

void PointerEvents::updateKinds() {
    kinds_ = 0;
    for (const Slot& s : listeners_) kinds_ |= kindOf(s.type);
}

void PointerEvents::raise(Type type, const UIPointerEvent& event) {
    const std::vector<Slot> listeners = listeners_;
    const auto alive = lifeToken();
    for (const Slot& slot : listeners) {
        if (alive.expired() || destroyed()) return;
        if (slot.type == type) slot.listener(event);
    }
}

}  // namespace platform
