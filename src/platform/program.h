// What a command-line process needs of its system at start: its arguments in UTF-8 and
// standard streams that write bytes as they are.
#pragma once

#include <string>
#include <vector>

namespace clubdeco {

/// The program's arguments in UTF-8, the program's name first. On POSIX systems argv itself;
/// on Windows read again from the UTF-16 command line, because argv there is in the ANSI code
/// page and loses every character outside it.
std::vector<std::string> ProgramArguments(int argc, char** argv);

/// ProgramArguments as a C-style argc and argv, for main().
class TUtf8Arguments {
  public:
    TUtf8Arguments(int argc, char** argv) : arguments_(ProgramArguments(argc, argv)) {
        for (std::string& argument : arguments_) {
            pointers_.push_back(argument.data());
        }
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(arguments_.size()); }
    char** argv() { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
};

/// Makes standard output and standard error write "\n" as it is. Windows' C runtime writes
/// "\r\n" in its default text mode, which would change JSON and files written to "-".
void UseBinaryStandardStreams();

} // namespace clubdeco
