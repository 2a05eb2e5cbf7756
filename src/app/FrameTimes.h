// --frame-times FILE: one JSON line per frame, {"frame": N, "ms": X}, where X is the wall time of the frame's
// own work (events, physics, update, routines, render, interface) and never a wait for the display.
// Lines are flushed as they are written, so a reader of a pipe sees each frame as it ends.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    // Null, with a message on stderr, when the file cannot be opened for writing.
    static std::unique_ptr<FrameTimes> open(const std::filesystem::path& file);
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    // The frame's work starts now.
    void begin() { start_ = Clock::now(); }
    // The frame's work ended now; its line is written when the frame has been shown.
    void end() { spent_ = Clock::now() - start_; }
    // Writes frame `frame`'s line. False once a write has failed (said once on stderr).
    bool write(long frame);
    bool ok() const { return !failed_; }

private:
    explicit FrameTimes(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    Clock::time_point start_;
    Clock::duration spent_{};
    bool failed_ = false;
};
