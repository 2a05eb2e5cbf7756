// The outline of a drawn stroke and the convex pieces that fill it, kept up to date point by point at
// a cost that does not grow with the stroke's length or its self-crossings. Pure geometry: depends only
// on platform/core/Math.h and the convex decomposition.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/geometry/ConvexDecomposition.h"

namespace platform {

// A ribbon around the points P0 .. Pn-1. Each point Pi gets an offset oi of half its width, turned a
// quarter turn from the direction back to the previous point: θi = atan2(Pi - Pi+1) + π/2 in single
// precision, so +oi lies to the right of travel. The width runs linearly from widthStart at P0 to
// widthEnd at Pn-1 (t = i / (n - 1)). While the stroke is drawn, the newest point has no successor and
// its offset points straight up (θ = π/2); finish() turns it to the angle of the point before it.
//
// outline() is the ring Pn-1 - on-1, ..., P0 - o0, P0 + o0, ..., Pn-1 + on-1 (2n vertices, closed
// implicitly; empty while the stroke has a single point and is not finished).
//
// pieces() fills it. Every piece has 3..kMaxPieceVertices vertices, is counter-clockwise and strictly
// convex, no two of its vertices lie closer than kMinPieceVertexDistance, it is at least that thick,
// and its area is at least kMinPieceArea; b2PolygonShape accepts every piece as it is.
// - After finish(), the pieces' union is the region the outline encloses under the non-zero winding
//   rule (within the decomposition's 0.002 simplification), so a ribbon that crosses itself stays
//   filled and the inside of a closed loop stays open. Up to kMaxWholeCrossings self-crossings they
//   are decomposeOutline's pieces of the whole outline (exact, not overlapping, up to its own limit of
//   crossings; past it, filled by bands within a band's height); a simple outline's pieces add up to
//   its area. Beyond, each stretch keeps its own pieces, overlapping where the stroke
//   crosses itself, and the segments around sharp turns are filled together; where more than
//   kMaxExactGroup of them pile up (a scribble over one spot), the pieces may also cover the rare
//   spots there whose windings cancel. Both limits keep finish() within a few milliseconds.
// - While drawing, each stretch of the stroke is filled on its own: the union may also cover the few
//   spots where a sharp turn makes the outline's windings cancel, and stretches finished earlier keep
//   the widths they had while widthStart and widthEnd differ.
// - A stretch that crosses itself more than kMaxStretchCrossings times (long strokes flung across the
//   screen and back) is knotted: from then on each of its quads is filled on its own, the pieces
//   overlapping where the quads do, their union the ink; runs of nearly straight quads make one piece.
//   A stroke with a knotted stretch is finished the same way throughout, never decomposed whole.
// Accepting a point re-splits only the stroke's last stretch (at most kStretchPoints points), or in a
// knotted one its last two quads, whatever the stroke's length or crossings.
//
// Outlines with a coordinate that is not finite or lies beyond kMaxOutlineCoordinate give no pieces.
// Nothing here throws.
class StrokeOutline {
public:
    // Points per stretch that is split on its own.
    static constexpr int kStretchPoints = 24;
    // Self-crossings up to which the finished outline is decomposed whole.
    static constexpr std::size_t kMaxWholeCrossings = 16000;
    // Segments around sharp turns that are filled together, exactly, at most.
    static constexpr std::size_t kMaxExactGroup = 96;
    // Self-crossings up to which a stretch is split whole; a stretch beyond is knotted.
    static constexpr std::size_t kMaxStretchCrossings = 8;

    // Empties the stroke (keeping its memory) and sets its widths. lastAngle() keeps its value.
    void reset(float widthStart, float widthEnd);
    // Appends an accepted point; ignored once the stroke is finished.
    void addPoint(Vector2 point);
    // The final form: the last point's offset follows the last segment and the pieces are exact. A
    // stroke of one point keeps the angle lastAngle() had. Idempotent.
    void finish();

    bool finished() const { return finished_; }
    // Whether a stretch is knotted: such a stroke is filled quad by quad to its end.
    bool knotted() const;
    std::span<const Vector2> points() const { return points_; }
    const std::vector<Vector2>& outline() const { return outline_; }
    const std::vector<std::vector<Vector2>>& pieces() const { return pieces_; }
    // Radians: the angle of the last offset computed (π/2 while drawing, the last segment's once finished).
    float lastAngle() const { return lastAngle_; }

private:
    struct Stretch {
        std::size_t first = 0;  // first point; the last point is the next stretch's first
        std::size_t pieceStart = 0;
        // Crossed itself too often to be split whole: filled quad by quad from then on.
        bool knotted = false;
    };

    Vector2 offset(std::size_t i) const;
    float widthAt(std::size_t i) const;
    void rebuildRing();
    // The ring of points first .. last, in the outline's layout.
    void stretchRing(std::size_t first, std::size_t last, std::vector<Vector2>& ring) const;
    std::size_t stretchEnd(std::size_t stretch) const;
    // Re-splits stretches from `stretch` on.
    void resplitFrom(std::size_t stretch);
    void fillQuads(std::size_t first, std::size_t last);
    // Whether segment `segment` heads within a few degrees of segment `first`.
    bool keepsHeading(std::size_t first, std::size_t segment) const;
    // Where the outline's windings may cancel, replaces the stretches' own fill by the exact one.
    void fillCancellingTurns();

    float widthStart_ = 0.0f;
    float widthEnd_ = 0.0f;
    bool finished_ = false;
    float lastAngle_ = 0.0f;
    std::vector<Vector2> points_;
    std::vector<Vector2> directions_;  // (cos θi, sin θi) per point
    std::vector<Vector2> outline_;
    std::vector<Stretch> stretches_;
    std::vector<std::vector<Vector2>> pieces_;
    // Per quad of a knotted stretch: the first quad of its run; per run's first quad: where its pieces begin.
    std::vector<std::size_t> runOf_;
    std::vector<std::size_t> runPieces_;
    std::vector<Vector2> scratch_;
};

}  // namespace platform
