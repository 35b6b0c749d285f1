// Reading values of profile lines: the scope check and '=' token of
// GetValue, quote removal, flag lists, comma lists and the decimal reading.
#ifndef COMPILER_VALUES_H_
#define COMPILER_VALUES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vocabulary.h"

struct Compiler;
struct LineState;

// Description used in messages, and the scopes a keyword needs.
enum class Scope { kGlobal, kExtension, kDisk };

// Checks the scope, consumes the '=' token and returns the value (quotes
// removed), or nullptr after printing the scope / format message (or
// silently when the line has no value).
char* GetValue(Compiler& c, const char* description, Scope scope = Scope::kGlobal);

// Consumes the next token of the line, which should be the '=' before a
// value, and returns what follows it: the rest of the token, or the text
// after the token, its blanks skipped (an empty text at the end of the
// line).  nullptr when the line has no further token, and also when the
// token does not begin with '=' (*notEquals is then set).
char* TakeEquals(LineState& line, bool* notEquals);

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
// What StripQuotes would do to the text, which stays unchanged.
QuoteScan ScanQuotes(const char* text, const char* end = nullptr);

// Turns a list of flag words (a table ending with a nullptr name) into
// bits of *flags.  1 on success, 0 on failure.
int ParseFlagList(const char* text, const kformat::FlagWord* table, uint32_t* flags);

// Writes a comma list record (tag, fill to 4, length, texts) from the value
// as written in the message copy.  On success returns 1, leaves the write
// position at the copied text and sets *length (with the final NUL) and
// *count; the caller advances the write position by *length.
int AddCommaList(Compiler& c, char* value, uint8_t tag, uint32_t minimum, uint32_t* length,
                 uint32_t* count);

// The decimal reading: leading white space, optional sign, digits up to the
// first other character; 0 without digits.  Values beyond 32 bits saturate
// at INT32_MIN / INT32_MAX.
int32_t ReadDecimal(const char* text);
// The same over a text that ends where the view ends.
int32_t ReadDecimal(std::string_view text);

#endif  // COMPILER_VALUES_H_
