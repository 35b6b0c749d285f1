#include "quotes.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "words.h"

namespace {

// The one walk of quote removal, over a quoted text it may change
// (Char = char) or only reads (Char = const char).
template <typename Char>
QuoteScan WalkQuotes(Char* text, const char* end) {
  QuoteScan scan;
  scan.quoted = true;
  const char quote = text[0];
  Char* p = text + 1;
  for (;;) {
    // Only the quote, a backslash and the end stop the walk.
    if constexpr (words::kUsable) {
      while (end != nullptr && end - p >= 8) {
        uint64_t w = words::Load(p);
        uint64_t stops = words::Zeros(w) | words::Equal(w, static_cast<unsigned char>(quote)) |
                         words::Equal(w, '\\');
        if (stops != 0) {
          p += words::First(stops);
          break;
        }
        p += 8;
      }
    }
    while (*p != quote && *p != '\\' && *p != '\0') ++p;
    if (*p == '\0') break;
    if (*p == quote) {
      scan.closed = true;
      if constexpr (!std::is_const_v<Char>) *p = '\0';
      break;
    }
    if (p[1] == quote) {
      ++scan.removed;
      if constexpr (std::is_const_v<Char>) {
        p += 2;
      } else {
        std::memmove(p, p + 1, std::strlen(p + 1) + 1);  // drop the backslash, keep the quote
        ++p;
      }
    } else if (p[1] == '\\') {
      p += 2;
    } else {
      ++p;
    }
  }
  return scan;
}

}  // namespace

QuoteScan StripOpenedQuotes(char* text, const char* end) { return WalkQuotes(text, end); }

QuoteScan ScanQuotes(const char* text, const char* end) {
  if (text[0] != '"' && text[0] != '\'') return QuoteScan{};
  return WalkQuotes(text, end);
}
