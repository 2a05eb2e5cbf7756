// Scene data reading the command line: only the program does that.
#include "app/CommandLine.h"

int main() {
    std::string error;
    return parseCommandLine({}, error) ? 0 : 1;
}
