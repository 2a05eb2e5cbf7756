/*
 * Writes frame timings to a file handle owned from open() until the destructor closes it; the
 * first failed write sets failed_ for good, and later calls return at once.
 */
#include "app/FrameTimes.h"

std::unique_ptr<FrameTimes> FrameTimes::open(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "inkfall: cannot write %s\n", file.c_str());
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<FrameTimes>(new FrameTimes(f));
}

FrameTimes::~FrameTimes() { std::fclose(file_); }

bool FrameTimes::write(long frame) {
    if (failed_) return false;
    const double ms = std::chrono::duration<double, std::milli>(spent_).count();
    if (std::fprintf(file_, "{\"frame\": %ld, \"ms\": %.3f}\n", frame, ms) < 0 || std::fflush(file_) != 0) {
        std::fprintf(stderr, "inkfall: cannot write the frame times\n");
        failed_ = true;
    }
    return !failed_;
}
