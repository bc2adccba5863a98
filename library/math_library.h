// Calls of the C math library with the runtime's math error handling.
//
// The library signals its errors through the IEEE status flags; a call is
// watched with the flags the caller had set aside, so that an error is
// charged to the routine that raised it and the caller's own flags survive.
#pragma once

#include <cfenv>
#include <string_view>

namespace mvn {

class MathCallWatch {
 public:
  MathCallWatch();
  ~MathCallWatch();
  MathCallWatch(const MathCallWatch&) = delete;
  MathCallWatch& operator=(const MathCallWatch&) = delete;

  // Hands an error the call raised to MathLibraryError (shell/math_errors.h)
  // naming `function`, and returns the value the element gets.
  double Finish(std::string_view function, double result) const;

 private:
  std::fexcept_t saved_{};
};

// Runs `call`, which applies the C routine named `function`, and returns its
// result after the error handling. After a reported error the error state
// is set and the caller ends its walk.
template <typename Call>
double CallMathLibrary(std::string_view function, Call call) {
  const MathCallWatch watch;
  return watch.Finish(function, call());
}

}  // namespace mvn
