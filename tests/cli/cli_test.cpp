// The command line as scripts meet it: the real executable, its output and exit status.
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

// A status of -1 means the command could not be started or did not exit normally; a real exit
// status lies between 0 and 255, so the two cannot be mixed up.
struct TRun {
    int status = -1;
    std::string out;
};

// Runs the executable with `args` (shell words), stdout captured, stderr to stdout when asked.
TRun run(const std::string& args, bool withErrors = false) {
    // The quotes let the executable's path hold spaces, while args stays bare so that the shell
    // splits it into words.
    const std::string command = std::string("LC_ALL=C '") + CLUBDECO_EXECUTABLE + "' " + args +
                                (withErrors ? " 2>&1" : " 2>/dev/null");
    TRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer;
    std::size_t n;
    // Reading to the end comes before pclose, so a long output cannot leave the program blocked on
    // a full pipe.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit status itself, hence the two macros.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(ComputeJson, DefaultEntriesListTheOutlineOnScreen) {
    const TRun r = run("compute --json --decimal-separator ,");
    ASSERT_EQ(r.status, 0) << r.out;
    // The lines join the arcs' ends: (94,410) lies about 226 from the centre (226,226), and
    // (129,361) about 166.
    EXPECT_NE(r.out.find("\"screen\":["
                         "{\"op\":\"Arc\",\"args\":[0,0,452,452,94,410,358,410]},"
                         "{\"op\":\"Arc\",\"args\":[60,60,392,392,129,361,323,361]},"
                         "{\"op\":\"MoveTo\",\"args\":[94,410]},"
                         "{\"op\":\"LineTo\",\"args\":[129,361]},"
                         "{\"op\":\"MoveTo\",\"args\":[358,410]},"
                         "{\"op\":\"LineTo\",\"args\":[323,361]}]"),
              std::string::npos)
        << r.out;
}

TEST(ComputeJson, OutlineTooLargeIsNullWithItsMessage) {
    const TRun r = run("compute --json --decimal-separator . --diameter1 0 --diameter2 1e9 "
                       "--distance 1e9");
    ASSERT_EQ(r.status, 0) << r.out;
    // An outline that cannot be drawn still exits with 0; the script learns of it from drawError.
    EXPECT_NE(r.out.find("\"screen\":null,\"drawError\":\"The pattern is too large to draw"),
              std::string::npos)
        << r.out;
}

} // namespace
