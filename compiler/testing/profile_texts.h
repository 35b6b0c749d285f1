// Profile texts in the sources of the tests: every string literal of a C++
// source that looks like profile text, adjacent literals joined, escapes and
// raw strings decoded.  The fuzzers' seeds and the round-trip tests take
// their profiles from here.
#ifndef COMPILER_TESTING_PROFILE_TEXTS_H_
#define COMPILER_TESTING_PROFILE_TEXTS_H_

#include <string>
#include <vector>

namespace ktest {

// The string literals of a C++ source; literals separated only by blanks
// and comments form one text.
std::vector<std::string> StringLiterals(const std::string& source);

// Profile text: a keyword line, that is a "=" with an upper-case word before it.
bool LooksLikeProfile(const std::string& text);

// The literals of a source that look like profile text.
std::vector<std::string> ProfileTexts(const std::string& source);

}  // namespace ktest

#endif  // COMPILER_TESTING_PROFILE_TEXTS_H_
