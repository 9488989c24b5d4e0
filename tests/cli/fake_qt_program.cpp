// Stands in for clubdeco-qt (exit status 42) and clubdeco-pdf (43, built with
// CLUBDECO_FAKE_STATUS=43) in the hand-over tests: prints its arguments after the program's
// name, one per line, and exits with its status, which tells which program was started.
#include "platform/program.h"

#include <cstdio>

int main(int argc, char** argv) {
    clubdeco::UseBinaryStandardStreams();
    clubdeco::TUtf8Arguments arguments(argc, argv);
    for (int i = 1; i < arguments.argc(); ++i) {
        std::printf("%s\n", arguments.argv()[i]);
    }
    return CLUBDECO_FAKE_STATUS;
}
