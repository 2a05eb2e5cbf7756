// The scenes' names, for every floor that loads or asks for one; the scenes themselves are registered on the
// top floor (Scenes::registerAll).
#pragma once

namespace SceneNames {

inline constexpr const char* kBoot = "boot";
inline constexpr const char* kGame = "game";
inline constexpr const char* kStart = "Start";
inline constexpr const char* kEditor = "Editor";

}  // namespace SceneNames
