// The cursor mark of an EXPAND_REPLACE line: where the editor leaves the
// cursor after it has written an expansion's text.
#ifndef LANGUAGE_CURSOR_MARK_H_
#define LANGUAGE_CURSOR_MARK_H_

// The byte that stands for the cursor in a stored text line.
inline constexpr char kCursorMark = 8;

// Makes the first "\c" of the text, in place, the cursor mark.  "\\c"
// before it stands for the characters "\c" (one backslash is dropped) and
// the search goes on after it; a "\c" after the mark stays as written.
void MarkCursor(char* text);

#endif  // LANGUAGE_CURSOR_MARK_H_
