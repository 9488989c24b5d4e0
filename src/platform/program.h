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

/// Makes standard output and standard error write "\n" as it is. Windows' C runtime writes
/// "\r\n" in its default text mode, which would change JSON and files written to "-".
void UseBinaryStandardStreams();

} // namespace clubdeco
