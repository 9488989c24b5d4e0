// The program's one failure type: whatever goes wrong reaches the user as its message.
#pragma once

#include <stdexcept>
#include <string>

namespace clubdeco {

class TFailure : public std::runtime_error {
  public:
    explicit TFailure(const std::string& message) : std::runtime_error(message) {}
};

namespace messages {
inline constexpr const char* DivisionByZero = "Floating point division by zero";
inline constexpr const char* InvalidOperation = "Invalid floating point operation";
inline constexpr const char* Overflow = "Floating point overflow";
} // namespace messages

} // namespace clubdeco
