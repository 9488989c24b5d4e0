// The smallest command-line program: the yardstick for `clubdeco compute`'s start-up.
#include <cstdio>

int main() {
    std::puts("Upper dist.: 11.0662460567823");
    return 0;
}
