// Single-instance component base: the newest instance of T registers itself at creation, without a
// duplicate test, and Instance() reads null once the registered one is destroyed.
#pragma once

#include "platform/core/Component.h"

template <class T>
class Singleton : public platform::Component {
public:
    static T* Instance() { return _instance; }

protected:
    static inline T* _instance = nullptr;

    // Derived classes that override these must call them.
    void awake() override { _instance = static_cast<T*>(this); }
    void onDestroy() override {
        if (_instance == this) _instance = nullptr;
    }
};
