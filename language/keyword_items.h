// The items of keyword lists as the handlers store them: the values of
// HIGHLIGHT_KEYWORD and ALT_HIGHLIGHT_KW, INDENT_KEYWORDS and
// UNDENT_KEYWORDS, INPUT_KEYWORDS, each item ended by a NUL.  Inline: the
// compiler splits them on its fast path.
#ifndef LANGUAGE_KEYWORD_ITEMS_H_
#define LANGUAGE_KEYWORD_ITEMS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "words.h"

// Splits highlight keywords into out: a comma or tab that ends a non-empty
// item is a separator; blanks at the start of the following item are
// dropped; a separator at the start of an item belongs to the keyword.
// Each keyword is followed by a NUL.  Returns the bytes written, at most
// the text's length + 1.  The text may be read up to textEnd and out
// written up to outEnd, eight bytes at a time where they fit.
inline size_t SplitHighlightKeywords(const char* text, const char* textEnd, char* out, const char* outEnd) {
  char* o = out;
  const char* p = text;
  // The output never runs ahead of the text (it drops characters, never
  // adds one), so eight bytes of text before wordLimit leave eight bytes
  // of output before outEnd.
  const char* wordLimit = text + std::min(textEnd - text, outEnd - out);
  bool itemStart = true;
  for (;;) {
    if constexpr (words::kUsable) {
      // Runs of ordinary characters go a word at a time.  The NUL, the tab
      // and the comma are the only stops below '-': one test finds them
      // (and the blank and the few other characters there, which the
      // character step below takes as they are).
      while (wordLimit - p >= 8) {
        uint64_t w = words::Load(p);
        words::Store(o, w);
        uint64_t stops = words::BelowByte(w, ',' + 1);
        if (stops == 0) {
          o += 8;
          p += 8;
          itemStart = false;
          continue;
        }
        size_t take = words::First(stops);
        o += take;
        p += take;
        if (take != 0) itemStart = false;
        // The comma that ends an item is the common stop: taken here (as
        // below), every other stop goes to the character step.
        if (*p != ',' || itemStart) break;
        *o++ = '\0';
        itemStart = true;
        ++p;
        while (*p == ' ') ++p;
      }
    }
    char ch = *p++;
    if (ch == '\0') break;
    if ((ch == ',' || ch == '\t') && !itemStart) {
      *o++ = '\0';
      itemStart = true;
      while (*p == ' ') ++p;
      continue;
    }
    *o++ = ch;
    itemStart = false;
  }
  if (!itemStart) *o++ = '\0';
  return static_cast<size_t>(o - out);
}

// Indent / undent items: each comma that ends a non-empty item becomes NUL.
inline void SplitIndentItems(char* text) {
  bool itemStart = true;
  for (char* p = text; *p != '\0'; ++p) {
    if (*p == ',' && !itemStart) {
      *p = '\0';
      itemStart = true;
    } else {
      itemStart = false;
    }
  }
}

// Input keywords: runs of commas and blanks separate them.  Writes each
// keyword and its NUL from out on, never more than the value's length + 1
// bytes, and returns the end of what it wrote.
inline char* SplitInputKeywords(const char* value, char* out) {
  for (const char* v = value; *v != '\0';) {
    while (*v == ',' || *v == ' ') ++v;
    if (*v == '\0') break;
    while (*v != '\0' && *v != ',' && *v != ' ') *out++ = *v++;
    *out++ = '\0';
  }
  return out;
}

#endif  // LANGUAGE_KEYWORD_ITEMS_H_
