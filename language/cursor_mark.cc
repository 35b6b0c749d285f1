#include "cursor_mark.h"

#include <cstring>

namespace {

// The first "\c" in text (strstr, with the backslash found by strchr:
// most lines hold none).
char* FindCursorMark(char* text) {
  for (char* p = std::strchr(text, '\\'); p != nullptr; p = std::strchr(p + 1, '\\')) {
    if (p[1] == 'c') return p;
  }
  return nullptr;
}

}  // namespace

void MarkCursor(char* text) {
  for (char* p = FindCursorMark(text); p != nullptr; p = FindCursorMark(p)) {
    if (p > text && p[-1] == '\\') {
      std::memmove(p - 1, p, std::strlen(p) + 1);
      ++p;  // past the now ordinary "\c"
      continue;
    }
    p[0] = kCursorMark;
    std::memmove(p + 1, p + 2, std::strlen(p + 2) + 1);
    break;
  }
}
