// The value of a "KEYWORD = value" line as the handlers take it.
#ifndef LANGUAGE_LINE_VALUE_H_
#define LANGUAGE_LINE_VALUE_H_

#include "line_state.h"
#include "quotes.h"

// Takes the '=' and returns the value after it with its quotes removed, or
// nullptr when the line has no value; notEquals() is called first when
// what follows the keyword is not an '='.  Inline: every value is read
// through it.
template <typename NotEquals>
inline char* TakeValue(LineState& line, NotEquals notEquals) {
  bool wrongToken = false;
  char* value = TakeEquals(line, &wrongToken);
  if (value == nullptr) {
    if (wrongToken) notEquals();
    return nullptr;
  }
  if (*value == '\0') return nullptr;
  return StripQuotes(value, nullptr, line.line + LineState::kBufferSize);
}

#endif  // LANGUAGE_LINE_VALUE_H_
