// Draws a sprite on its object: placed by the world transform (position, rotation, scale), tinted, flippable.
// Depends on platform/core and the render module's Sprite and Renderer.
#pragma once

#include <memory>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteRenderer : public Drawable {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Null draws nothing.
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Mirror the picture about the pivot.
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

protected:
    void draw(Renderer& renderer) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace platform
