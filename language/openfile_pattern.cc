/*
 * Splits a pattern by writing NULs over the backslashes of its escapes, so the texts found point
 * into the caller's buffer.
 */
#include "openfile_pattern.h"

#include <cstring>

OpenFilePattern CutOpenFilePattern(char* pattern) {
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
      // The search resumes at the very next character, so in X\\F the second backslash still opens
      // an escape.
      b = std::strchr(b + 1, '\\');
    }
  }
  t.blankSecond = t.second[0] != '\0' && std::strspn(t.second, " ") == std::strlen(t.second);
  return t;
}
