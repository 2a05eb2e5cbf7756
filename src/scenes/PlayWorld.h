// The play scene's world without its screen, in parts: the editor builds its view of a level from the same
// ones, so a level looks and behaves there as in play. Scene data: builders only.
#pragma once

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
class Adjustment;
class DrawingManager;

namespace Scenes {

void addPlayCamera(platform::Engine& engine);
// The tuning singleton the level's set-up reads: materials, scales, masses.
Adjustment& addPlayTuning(platform::Engine& engine);
// The marker every pin shows; it must exist before the level, whose pins instantiate it.
void addPinMarkers(platform::Engine& engine);
// The play area's edges (triggers reaching far out), their drawn frame and the quiet bands beyond, as the
// children of one object "Edges" under `parent`.
platform::GameObject& addPlayAreaEdges(platform::Engine& engine, platform::GameObject& parent);
// The drawing manager with its pointer object and block line, inactive until a level is ready.
DrawingManager& addDrawing(platform::Engine& engine, Adjustment& adjustment);

}  // namespace Scenes
