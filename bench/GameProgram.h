// The inkfall binary run as a child process for the benchmarks that time the whole program: its frame log
// read through a pipe as the frames end, its exit status and its peak memory.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bench_support {

struct ProgramRun {
    std::vector<double> frameMs;   // the frame log, in order
    double firstFrameAfterMs = 0;  // from the fork to the first line of the log
    double peakMiB = 0;            // the child's peak resident memory
    int status = -1;               // exit code, -1 when it did not exit normally
};

// Runs inkfall with `args` (plus --frame-times into a pipe on its descriptor 3), its output thrown away,
// and waits for its end. A child that dies closes the pipe, so the reading always ends.
inline ProgramRun runGame(std::vector<std::string> args) {
    using Clock = std::chrono::steady_clock;
    ProgramRun run;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
    args.insert(args.begin(), INKFALL_BINARY);
    args.push_back("--frame-times");
    args.push_back("/dev/fd/3");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // dup2 leaves the copy open across exec; a pipe end that already is 3 must be told so.
        if (pipeEnds[1] == 3)
            ::fcntl(3, F_SETFD, 0);
        else
            ::dup2(pipeEnds[1], 3);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (std::FILE* log = ::fdopen(pipeEnds[0], "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, log)) {
            if (run.frameMs.empty())
                run.firstFrameAfterMs =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            double ms = 0;
            long frame = 0;
            if (std::sscanf(line, "{\"frame\": %ld, \"ms\": %lf}", &frame, &ms) == 2)
                run.frameMs.push_back(ms);
        }
        std::fclose(log);
    } else {
        ::close(pipeEnds[0]);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace bench_support
