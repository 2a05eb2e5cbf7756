// Geometry costs at stroke and picture sizes the game meets: a 1,000-point stroke grows point by point
// (StrokeOutline) and is decomposed whole once finished, and a hint picture is traced once per level
// load.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <polyclipping/clipper.hpp>
#include <vector>

#include "BlockTiming.h"
#include "platform/geometry/ConvexDecomposition.h"
#include "platform/geometry/OutlineTracer.h"
#include "platform/geometry/StrokeOutline.h"
#include "platform/geometry/StrokeShapes.h"
#include "platform/geometry/Triangulation.h"

namespace {

using geometry_test::longStroke;  // wanders and crosses itself, folding its inner side
using geometry_test::waveStroke;
using geometry_test::widelySpreadStroke;
using geometry_test::wideZigzagStroke;
using platform::StrokeOutline;
using platform::Vector2;

StrokeOutline drawn(const std::vector<Vector2>& points) {
    StrokeOutline stroke;
    stroke.reset(0.25f, 0.25f);
    for (Vector2 p : points) stroke.addPoint(p);
    return stroke;
}

// Ribbon outline as drawn: the newest point's offset points up while `live`.
std::vector<Vector2> strokeOutline(const std::vector<Vector2>& points, bool live) {
    StrokeOutline stroke = drawn(points);
    if (!live) stroke.finish();
    return stroke.outline();
}

// Each iteration grows the whole stroke point by point and finishes it; the counter is the cost of
// one point.
void growStroke(benchmark::State& state, const std::vector<Vector2>& points) {
    StrokeOutline stroke;
    for (auto _ : state) {
        stroke.reset(0.25f, 0.25f);
        for (Vector2 p : points) stroke.addPoint(p);
        stroke.finish();
        benchmark::DoNotOptimize(stroke.pieces().data());
    }
    state.counters["per_point_us"] = benchmark::Counter(
        double(points.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pieces"] = double(stroke.pieces().size());
}

void growWaveStroke(benchmark::State& state) { growStroke(state, waveStroke(1000)); }
BENCHMARK(growWaveStroke)->Unit(benchmark::kMillisecond);

void growTangledStroke(benchmark::State& state) { growStroke(state, longStroke(1000)); }
BENCHMARK(growTangledStroke)->Unit(benchmark::kMillisecond);

// Each iteration splits the same outline into convex pieces.
void decompose(benchmark::State& state, const std::vector<Vector2>& outline) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::decomposeOutline(outline));
    state.counters["pieces"] = double(platform::decomposeOutline(outline).size());
}

void decomposeWaveOutline(benchmark::State& state) {
    decompose(state, strokeOutline(waveStroke(1000), false));
}
BENCHMARK(decomposeWaveOutline)->Unit(benchmark::kMicrosecond);

// While drawing, the newest offset points up, which twists the last quad for rightward strokes.
void decomposeLiveWaveOutline(benchmark::State& state) {
    decompose(state, strokeOutline(waveStroke(1000), true));
}
BENCHMARK(decomposeLiveWaveOutline)->Unit(benchmark::kMicrosecond);

void decomposeTangledOutline(benchmark::State& state) {
    decompose(state, strokeOutline(longStroke(1000), false));
}
BENCHMARK(decomposeTangledOutline)->Unit(benchmark::kMicrosecond);

// Outlines that cross themselves thousands of times; what they cost must stay within a frame.
void decomposeWidelySpreadOutline(benchmark::State& state) {
    decompose(state, strokeOutline(widelySpreadStroke(64), false));
}
BENCHMARK(decomposeWidelySpreadOutline)->Unit(benchmark::kMicrosecond);

void decomposeWideZigzagOutline(benchmark::State& state) {
    decompose(state, strokeOutline(wideZigzagStroke(400), false));
}
BENCHMARK(decomposeWideZigzagOutline)->Unit(benchmark::kMicrosecond);

// The costliest outlines we know, each timed against an ordinary finished stroke (the 1,000-point wave)
// in alternating blocks of the same run; the goal is a few milliseconds for any outline.
void decomposeWorstAgainstOrdinary(benchmark::State& state,
                                   const std::function<std::vector<Vector2>()>& make) {
    const auto worst = make();
    const auto ordinary = strokeOutline(waveStroke(1000), false);
    const auto times = bench_support::timeInBlocks(
        state, 4, [&] { benchmark::DoNotOptimize(platform::decomposeOutline(worst)); },
        [&] { benchmark::DoNotOptimize(platform::decomposeOutline(ordinary)); });
    state.counters["worst_ms"] = times.measuredUs / 1000.0;
    state.counters["ordinary_ms"] = times.bareUs / 1000.0;
    state.counters["ratio"] = times.measuredUs / times.bareUs;
    state.counters["points"] = double(worst.size());
    state.counters["pieces"] = double(platform::decomposeOutline(worst).size());
}
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, spread64, [] {
    return strokeOutline(widelySpreadStroke(64), false);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, spread128, [] {
    return strokeOutline(widelySpreadStroke(128), false);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, wideZigzag400, [] {
    return strokeOutline(wideZigzagStroke(400), false);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, wideZigzag700, [] {
    return strokeOutline(wideZigzagStroke(700), false);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, wideZigzag40, [] {
    return strokeOutline(wideZigzagStroke(40), false);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, star255, [] {
    return geometry_test::starPolygon(255);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, star2047, [] {
    return geometry_test::starPolygon(2047);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, spread1024, [] {
    return strokeOutline(widelySpreadStroke(1024), false);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, lattice, [] {
    return strokeOutline(geometry_test::latticeStroke(), false);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, collinearZigzag100, [] {
    return geometry_test::withCollinearRuns(strokeOutline(wideZigzagStroke(100), false), 40);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decomposeWorstAgainstOrdinary, tangled1000, [] {
    return strokeOutline(longStroke(1000), false);
})->Unit(benchmark::kMillisecond);

// Reference for the ratios: Clipper's non-zero union alone on the wave outline.
void clipperUnionOnly(benchmark::State& state) {
    const auto outline = strokeOutline(waveStroke(1000), false);
    ClipperLib::Path path;
    for (Vector2 p : outline) path.push_back({ClipperLib::cInt(p.x * 1e5f), ClipperLib::cInt(p.y * 1e5f)});
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPath(path, ClipperLib::ptSubject, true);
        ClipperLib::PolyTree tree;
        clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(tree.Total());
    }
}
BENCHMARK(clipperUnionOnly)->Unit(benchmark::kMicrosecond);

void triangulateWaveOutline(benchmark::State& state) {
    const auto outline = strokeOutline(waveStroke(1000), false);
    for (auto _ : state) benchmark::DoNotOptimize(platform::triangulate(outline));
}
BENCHMARK(triangulateWaveOutline)->Unit(benchmark::kMicrosecond);

void triangulateStar(benchmark::State& state) {
    std::vector<Vector2> star;
    for (int i = 0; i < 2000; ++i) {
        const float a = 2.0f * platform::kPi * float(i) / 2000.0f;
        const float r = i % 2 == 0 ? 1.0f : 0.9f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (auto _ : state) benchmark::DoNotOptimize(platform::triangulate(star));
}
BENCHMARK(triangulateStar)->Unit(benchmark::kMicrosecond);

void traceDashedPicture(benchmark::State& state) {
    const int width = 1080, height = 1920;
    std::vector<std::uint8_t> alpha(std::size_t(width) * height, 0);
    for (int d = 0; d < 60; ++d) {
        const float cx = 540.0f + 380.0f * std::sin(float(d) * 0.2f), cy = 100.0f + 29.0f * float(d);
        for (int y = int(cy) - 6; y <= int(cy) + 6; ++y) {
            for (int x = int(cx) - 16; x <= int(cx) + 16; ++x) {
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                const float ex = std::max(std::abs(dx) - 10.0f, 0.0f);
                if (ex * ex + dy * dy <= 25.0f) alpha[std::size_t(y) * width + x] = 255;
            }
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(platform::traceIslands(alpha, width, height));
    state.counters["islands"] = double(platform::traceIslands(alpha, width, height).size());
}
BENCHMARK(traceDashedPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
