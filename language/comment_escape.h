// The value of a COMMENT_ESCAPE line: the character that keeps the editor
// from taking what follows it for a comment.
#ifndef LANGUAGE_COMMENT_ESCAPE_H_
#define LANGUAGE_COMMENT_ESCAPE_H_

#include "line_state.h"
#include "quotes.h"

// Reads the character from the line's cursor, which stands at the value
// once quote removal has been done on it: the first token (up to a blank,
// a tab or a comma) loses its quotes in turn, and its first character is
// the escape (0 when nothing is left of it).  False when the line holds no
// token there.
inline bool ReadCommentEscape(LineState& line, char* escape) {
  char* token = line.NextToken(" \t,");
  if (token == nullptr) return false;
  *escape = StripQuotes(token)[0];
  return true;
}

#endif  // LANGUAGE_COMMENT_ESCAPE_H_
