// The keywords of an EXPAND_KEYWORD line: the names that share one
// expansion.  Inline: the compiler cuts every such line on its fast path,
// hashing each keyword as it goes.
#ifndef LANGUAGE_EXPANSION_KEYWORDS_H_
#define LANGUAGE_EXPANSION_KEYWORDS_H_

#include <cstddef>
#include <cstring>

// Cuts the keywords of a value (text[0, length), NUL at text[length]) in
// place: a comma not preceded by a backslash ends a keyword and becomes its
// NUL, and the blanks at the start of the next keyword are skipped; a
// backslash before a comma is dropped and the comma kept in the keyword.
// Each character a keyword keeps goes to onChar(ch) as it is passed, then
// the keyword to onKeyword(first, end) before its end is cut.  Returns the
// number of backslashes dropped: the text is that much shorter.
template <typename OnChar, typename OnKeyword>
size_t CutExpansionKeywords(char* text, size_t length, OnChar onChar, OnKeyword onKeyword) {
  char* end = text + length + 1;  // past the NUL
  char* keyword = text;
  char* p = text;
  size_t dropped = 0;
  while (*p != '\0') {
    if (p[0] == '\\' && p[1] == ',') {
      std::memmove(p, p + 1, static_cast<size_t>(end - (p + 1)));
      --end;
      ++dropped;
      onChar(',');
      ++p;  // past the kept comma
    } else if (*p == ',') {
      onKeyword(keyword, p);
      *p++ = '\0';
      while (*p == ' ') ++p;
      keyword = p;
    } else {
      onChar(*p);
      ++p;
    }
  }
  onKeyword(keyword, p);
  return dropped;
}

#endif  // LANGUAGE_EXPANSION_KEYWORDS_H_
