// The start scene's classes name their single-instance base inside their namespace; it is the game's one
// Singleton (a later instance replaces an earlier one, none survives its object).
#pragma once

#include "shared/Singleton.h"

namespace StartScene {

template <class T>
using Singleton = ::Singleton<T>;

}  // namespace StartScene
