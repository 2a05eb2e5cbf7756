/*
 * Creates a uniquely named temporary folder and deletes it on destruction.
 */
#include "support/TempFolder.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace testing_support {

TempFolder::TempFolder(std::string_view stem) {
    // The counter separates folders within a process, the process id those of parallel processes.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            (std::string(stem) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
