// Stands in for clubdeco-qt in the hand-over tests: prints its arguments after the program's
// name, one per line, and exits with status 42.
#include "platform/program.h"

#include <cstdio>

int main(int argc, char** argv) {
    clubdeco::UseBinaryStandardStreams();
    clubdeco::TUtf8Arguments arguments(argc, argv);
    for (int i = 1; i < arguments.argc(); ++i) {
        std::printf("%s\n", arguments.argv()[i]);
    }
    return 42;
}
