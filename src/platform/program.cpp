// Start-up of a command-line process on POSIX systems: nothing to convert.
#include "platform/program.h"

namespace clubdeco {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void UseBinaryStandardStreams() {}

} // namespace clubdeco
