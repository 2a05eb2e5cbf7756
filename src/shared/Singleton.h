// Single-instance component base: the newest instance of T registers itself at creation, without a
// duplicate test, and Instance() reads null once the registered one is destroyed. Each engine has its own.
#pragma once

#include "platform/core/Component.h"
#include "shared/GameState.h"

template <class T>
class Singleton : public platform::Component {
public:
    static T* Instance() { return _instance; }

protected:
    static inline EngineOwned<T*> _instance;

    // Derived classes that override these must call them.
    void awake() override { _instance = static_cast<T*>(this); }
    void onDestroy() override {
        if (_instance == this) _instance = nullptr;
    }
};
