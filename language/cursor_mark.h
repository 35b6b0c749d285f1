// The cursor mark of an EXPAND_REPLACE line: where the editor leaves the
// cursor after it has written an expansion's text.  Inline: the compiler
// reads every text line through it.
#ifndef LANGUAGE_CURSOR_MARK_H_
#define LANGUAGE_CURSOR_MARK_H_

#include <cstring>

// The byte that stands for the cursor in a stored text line.
inline constexpr char kCursorMark = 8;

// The first "\c" in text (strstr, with the backslash found by strchr:
// most lines hold none).
inline char* FindCursorMark(char* text) {
  for (char* p = std::strchr(text, '\\'); p != nullptr; p = std::strchr(p + 1, '\\')) {
    if (p[1] == 'c') return p;
  }
  return nullptr;
}

// Makes the first "\c" of the text, in place, the cursor mark.  "\\c"
// before it stands for the characters "\c" (one backslash is dropped) and
// the search goes on after it; a "\c" after the mark stays as written.
inline void MarkCursor(char* text) {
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

#endif  // LANGUAGE_CURSOR_MARK_H_
