#pragma once
// Names and prints the cases of parameterised tests by their `name` field. A test file
// whose case types live in its own namespace brings the printer in with
// `using test_support::operator<<;` there, where GoogleTest's lookup finds it.

#include <ostream>
#include <string>

namespace test_support {

// Names a parameterised case after its `name` field.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& testCase) const {
    return testCase.param.name;
  }
};

// Prints a case by its name in failure messages.
template <typename Case>
auto operator<<(std::ostream& os, const Case& testCase) -> decltype(testCase.name, os) {
  return os << testCase.name;
}

}  // namespace test_support
