// The pattern of an OPENFILE_ID line: the texts by which the editor finds a
// file name on a line.  Inline: the compiler cuts every pattern on its fast
// path.
#ifndef LANGUAGE_OPENFILE_PATTERN_H_
#define LANGUAGE_OPENFILE_PATTERN_H_

#include <cstring>

// The three texts of a pattern (parts of it, "" for a text it does not
// give) and what its escapes ask for.
struct OpenFilePattern {
  const char* lead = "";
  const char* second = "";
  const char* third = "";
  bool rescan = false;       // \R: the second text is searched for again
  bool blankSecond = false;  // the second text is not empty and only blanks
};

// Cuts the pattern in place at its escapes: \C ends the third text, \R the
// second (and asks for the rescan), \F ends the lead and the second text
// follows it; each escape ends the segment before it.  A backslash before
// any other character stays in the text.
inline OpenFilePattern CutOpenFilePattern(char* pattern) {
  OpenFilePattern t;
  t.lead = pattern;
  char* segment = pattern;
  for (char* b = std::strchr(pattern, '\\'); b != nullptr;) {
    char escape = b[1];
    if (escape == 'C' || escape == 'R' || escape == 'F') {
      *b = '\0';
      if (escape == 'C') t.third = segment;
      if (escape == 'R') {
        t.second = segment;
        t.rescan = true;
      }
      if (escape == 'F') t.second = b + 2;
      segment = b + 2;
      b = std::strchr(b + 2, '\\');
    } else {
      segment = b + 1;
      b = std::strchr(b + 1, '\\');
    }
  }
  t.blankSecond = t.second[0] != '\0' && std::strspn(t.second, " ") == std::strlen(t.second);
  return t;
}

#endif  // LANGUAGE_OPENFILE_PATTERN_H_
