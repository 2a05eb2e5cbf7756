// The level checker over every packaged level on two cores (its workers pinned to the first two this
// process may use, as `taskset -c 0,1` would), timed from outside. Counters: "s" (wall), "cpu_s" (its
// processor time) and the goal "goal_s".
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kGoalSeconds = 10.0;

cpu_set_t twoCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    return two;
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// False when the checker cannot run or finds a level short.
bool runChecker() {
    const pid_t pid = fork();
    if (pid == 0) {
        const cpu_set_t cores = twoCores();
        sched_setaffinity(0, sizeof cores, &cores);
        std::freopen("/dev/null", "w", stdout);
        execl(INKFALL_LEVEL_CHECKER, INKFALL_LEVEL_CHECKER, "--assets", INKFALL_SOURCE_ASSETS, "-j", "2",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void CheckerOverEveryLevel(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    double wall = 0.0;
    const double cpuBefore = processorSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!runChecker()) state.SkipWithError("the level checker failed");
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["s"] = wall / runs;
    state.counters["cpu_s"] = (processorSeconds() - cpuBefore) / runs;
    state.counters["goal_s"] = kGoalSeconds;
}
BENCHMARK(CheckerOverEveryLevel)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
