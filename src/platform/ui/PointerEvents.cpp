/*
 * Keeps one listener list per pointer event type and derives from them the mask that
 * `pointerKinds()` reports. Adding or removing a listener rebuilds the mask, and each pointer hook
 * ends in `raise`, which calls the list of its own type.
 */
#include "platform/ui/PointerEvents.h"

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
    const int id = listeners_[static_cast<int>(type)].add(std::move(listener));
    updateKinds();
    return id;
}

void PointerEvents::remove(Type type, int id) {
    listeners_[static_cast<int>(type)].remove(id);
    updateKinds();
}

// Rebuilt from zero because several types share one bit: with listeners for Enter and Exit,
// removing the Enter one must leave `kEnter` set.
void PointerEvents::updateKinds() {
    kinds_ = 0;
    for (int i = 0; i < kTypes; ++i)
        if (!listeners_[i].empty()) kinds_ |= kindOf(static_cast<Type>(i));
}

void PointerEvents::raise(Type type, const UIPointerEvent& event) {
    listeners_[static_cast<int>(type)].call(lifeToken(), event);
}

}  // namespace platform
