// Two kinds of frame timed in alternating blocks within one run, so their ratio is measured under the same
// machine state and neither kind evicts the other's data from the caches at every frame.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

namespace bench_support {

struct BlockTimes {
    double measuredUs = 0.0;  // per frame of the kind under test
    double bareUs = 0.0;      // per frame of the reference
};

// Per benchmark iteration: `beforeMeasured` (untimed), `block` timed calls of `measured`, `beforeBare`
// (untimed), `block` timed calls of `bare`.
inline BlockTimes timeInBlocks(benchmark::State& state, int block, const std::function<void()>& measured,
                               const std::function<void()>& bare,
                               const std::function<void()>& beforeMeasured = {},
                               const std::function<void()>& beforeBare = {}) {
    using Clock = std::chrono::steady_clock;
    Clock::duration measuredTime{}, bareTime{};
    for (auto _ : state) {
        if (beforeMeasured) beforeMeasured();
        const auto t0 = Clock::now();
        for (int i = 0; i < block; ++i) measured();
        const auto t1 = Clock::now();
        if (beforeBare) beforeBare();
        const auto t2 = Clock::now();
        for (int i = 0; i < block; ++i) bare();
        const auto t3 = Clock::now();
        measuredTime += t1 - t0;
        bareTime += t3 - t2;
    }
    const double frames = static_cast<double>(state.iterations()) * block;
    return {std::chrono::duration<double, std::micro>(measuredTime).count() / frames,
            std::chrono::duration<double, std::micro>(bareTime).count() / frames};
}

// The counters "<name>_us", "bare_us" and the ratio "<name>/bare".
inline void reportRatio(benchmark::State& state, const std::string& name, const BlockTimes& t) {
    state.counters[name + "_us"] = t.measuredUs;
    state.counters["bare_us"] = t.bareUs;
    state.counters[name + "/bare"] = t.measuredUs / t.bareUs;
}

}  // namespace bench_support
