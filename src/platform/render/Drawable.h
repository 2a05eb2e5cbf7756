// Base of the components the Renderer draws each frame (sprites, lines, meshes), in sorting order.
// Depends on platform/core; the concrete drawables fill the renderer's geometry batch.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class Renderer;

class Drawable : public Component {
public:
    // Higher orders are drawn later (on top); equal orders fall back to world z, then creation order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

protected:
    friend class Renderer;
    // Runs inside Renderer::render, only while the component is active and enabled. It may use the
    // renderer's batch and view; it must not create, destroy or reorder objects.
    virtual void draw(Renderer& renderer) = 0;

private:
    int sortingOrder_ = 0;
};

}  // namespace platform
