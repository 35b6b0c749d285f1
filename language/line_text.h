// The text rules of one profile line: keyword upper-casing, tab expansion
// and the comment cut.
#ifndef LANGUAGE_LINE_TEXT_H_
#define LANGUAGE_LINE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

// Turns ASCII a-z into A-Z in place; every other byte is left alone.
void UpperCase(char* text);
// The same for the n characters of text (a NUL among them included), eight
// bytes at a time: the buffer must hold 8 more bytes after them, which are
// read and written back as they are.
void UpperCaseSpan(char* text, size_t n);
// The text with a-z made A-Z, as UpperCase does it in place.
std::string UpperCased(std::string_view text);

// Expands tabs (stops every 8 columns) of source into destination.  Returns
// 0 on success, or the length that would have been needed when the result
// (with a margin of 8) does not fit in limit; destination then holds a
// partial result.  destination must have room for limit bytes.
size_t CommonExpandTabs(const char* source, char* destination, size_t limit);

// Removes a "/*" comment from the expanded line (the double-quote rule).
// Returns the length of what is left.
size_t RemoveComment(char* line);

#endif  // LANGUAGE_LINE_TEXT_H_
