// The program's one failure type: whatever goes wrong reaches the user as its message.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace clubdeco {

/// The steps of ComputeDecoration, numbered 1 to 15 in their order and named by the field
/// each stores; None for a failure that did not arise there.
enum class TStep {
    None,
    R1,
    R2,
    Dist,
    Shift,
    RDiff,
    UpDist,
    BigR,
    Height,
    Alpha,
    SideA,
    SideB,
    SideDiff,
    EdgeRise,
    InnerRise,
    W
};

class TFailure : public std::runtime_error {
  public:
    explicit TFailure(const std::string& message) : std::runtime_error(message) {}

    /// The step at which the calculation stopped; None outside it. The message does not
    /// change with it: a front end uses it to say which entry is at fault.
    TStep step() const { return step_; }
    void setStep(TStep step) { step_ = step; }

    /// The text of an entry that could not be read as a number, exactly as it stood.
    const std::optional<std::string>& refusedText() const { return refusedText_; }
    void setRefusedText(std::string text) { refusedText_ = std::move(text); }

    /// What to change, for a failure outside the calculation ("hint: ..." on the command
    /// line); the calculation's hints come from its step.
    const std::optional<std::string>& hint() const { return hint_; }
    void setHint(std::string hint) { hint_ = std::move(hint); }

  private:
    TStep step_ = TStep::None;
    std::optional<std::string> refusedText_;
    std::optional<std::string> hint_;
};

namespace messages {
inline constexpr const char* DivisionByZero = "Floating point division by zero";
inline constexpr const char* InvalidOperation = "Invalid floating point operation";
inline constexpr const char* Overflow = "Floating point overflow";
inline constexpr const char* NegativeDiameter1 = "Diameter 1 must not be negative";
inline constexpr const char* NegativeDiameter2 = "Diameter 2 must not be negative";
inline constexpr const char* NegativeDistance = "Distance must not be negative";
} // namespace messages

} // namespace clubdeco
