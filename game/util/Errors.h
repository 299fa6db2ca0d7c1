#pragma once
// The two kinds of error the game raises on a malformed set-up. Their messages are fixed texts
// that a developer searches for, so what() is exactly the message; an argument-null error also
// carries the name of the parameter that was empty.
#include <stdexcept>
#include <string>

namespace game {

class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ArgumentNullError : public std::invalid_argument {
 public:
  ArgumentNullError(std::string paramName, const std::string& message)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace game
