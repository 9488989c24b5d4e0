// The smallest C++ command-line program: the yardstick for `clubdeco compute`'s start-up.
#include <iostream>

int main() {
    std::cout << "Upper dist.: 11.0662460567823\n";
    return 0;
}
