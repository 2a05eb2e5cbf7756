// Draws a polyline as a thick stroke with round joins and caps, width and colour running from start to end
// along its length. Depends on platform/core and the render module's Material and Renderer.
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace platform {

class LineRenderer : public Drawable {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New positions start at the origin.
    void setPositionCount(int count);
    // Asserts that `index` is below positionCount().
    Vector3 getPosition(int index) const;
    void setPosition(int index, Vector3 position);
    // Replaces all positions (and the count).
    void setPositions(std::span<const Vector3> positions);
    std::span<const Vector3> positions() const { return positions_; }

    // World units, unaffected by the object's scale.
    float startWidth() const { return startWidth_; }
    void setStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float width) { endWidth_ = width; }
    Color startColor() const { return startColor_; }
    void setStartColor(Color color) { startColor_ = color; }
    Color endColor() const { return endColor_; }
    void setEndColor(Color color) { endColor_ = color; }

    // False: positions are in the object's local space and the line moves with it.
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool world) { useWorldSpace_ = world; }
    // Its colour tints the line; null draws with the line's colours alone.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Extra vertices rounding each end and each bend; 0 gives square ends and bevelled bends.
    int numCapVertices() const { return numCapVertices_; }
    void setNumCapVertices(int count);
    int numCornerVertices() const { return numCornerVertices_; }
    void setNumCornerVertices(int count);

protected:
    void draw(Renderer& renderer) override;

private:
    void collectPoints();
    float halfWidthAt(std::size_t i) const;
    Color colorAt(std::size_t i) const;

    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_;
    Color endColor_;
    bool useWorldSpace_ = true;
    std::shared_ptr<Material> material_;
    int numCapVertices_ = 4;
    int numCornerVertices_ = 4;

    // World points without repeats and their distance along the line; kept between frames so drawing
    // a long line does not allocate.
    std::vector<Vector2> points_;
    std::vector<float> distances_;
};

}  // namespace platform
