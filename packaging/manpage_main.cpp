// Writes clubdeco(1) to standard output; the build runs it to make the installed manual.
#include "cli/manual.h"

#include <iostream>

int main() {
    clubdeco::cli::WriteManPage(std::cout, CLUBDECO_VERSION);
    return std::cout ? 0 : 1;
}
