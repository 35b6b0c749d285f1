// Quote removal: how a quoted value of a profile line is read.
#ifndef LANGUAGE_QUOTES_H_
#define LANGUAGE_QUOTES_H_

#include <cstddef>

// What StripQuotes does to a text: whether it begins with a quote, how
// many escaping backslashes it drops (what follows the value then stands
// that many characters further left) and whether a closing quote ends the
// value (the rest of the text is no part of it).
struct QuoteScan {
  bool quoted = false;
  size_t removed = 0;
  bool closed = false;
};

// StripQuotes on a text that begins with a quote (values.cc).
QuoteScan StripOpenedQuotes(char* text, const char* end);

// Removes surrounding quotes in place; returns the text after the opening
// quote (the text itself when it is not quoted).  A backslash before the
// quote character is dropped and the quote kept, two backslashes stay as
// they are, the first other quote character ends the value.  *scan, when
// given, receives what was done.  Most values are not quoted: that test
// is inline.  When the text lies in a buffer that ends at `end`, the walk
// reads it eight bytes at a time (without end, only up to its NUL).
inline char* StripQuotes(char* text, QuoteScan* scan = nullptr, const char* end = nullptr) {
  if (text[0] != '"' && text[0] != '\'') {
    if (scan != nullptr) *scan = QuoteScan{};
    return text;
  }
  QuoteScan done = StripOpenedQuotes(text, end);
  if (scan != nullptr) *scan = done;
  return text + 1;
}
// Whether a value as StripQuotes returned it was quoted: its opening quote
// stands before it.
inline bool WasQuoted(const char* value) { return value[-1] == '\'' || value[-1] == '"'; }

// What StripQuotes would do to the text, which stays unchanged.
QuoteScan ScanQuotes(const char* text, const char* end = nullptr);

#endif  // LANGUAGE_QUOTES_H_
