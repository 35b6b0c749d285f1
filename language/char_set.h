// Character sets for the scans of a line, and the _RESET value.
#ifndef LANGUAGE_CHAR_SET_H_
#define LANGUAGE_CHAR_SET_H_

#include <cstddef>

// A set of characters tested with one look-up, for the scans of a line's
// settings.
class CharSet {
 public:
  constexpr explicit CharSet(const char* chars) {
    for (; *chars != '\0'; ++chars) in_[static_cast<unsigned char>(*chars)] = true;
  }
  constexpr CharSet WithEnd() const {
    CharSet set = *this;
    set.in_[0] = true;
    return set;
  }
  constexpr bool operator()(char ch) const { return in_[static_cast<unsigned char>(ch)]; }

 private:
  bool in_[256] = {};
};

// Whether a value is "_RESET" in any letter case (the value as an
// upper-cased line holds it equals "_RESET").
inline bool IsReset(const char* value) {
  static constexpr char kReset[] = "_RESET";
  for (size_t i = 0; i < sizeof kReset; ++i) {
    char ch = value[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != kReset[i]) return false;
  }
  return true;
}

#endif  // LANGUAGE_CHAR_SET_H_
