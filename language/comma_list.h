// Comma lists: the strings of a DEFAULT_EXT or CONDITIONALS value.
#ifndef LANGUAGE_COMMA_LIST_H_
#define LANGUAGE_COMMA_LIST_H_

#include <cstddef>
#include <cstdint>

// Splits text[0, length) at its commas, in place: each comma becomes the NUL
// that ends a string.  Returns the number of strings (one more than the
// commas; an empty text is one empty string).
uint32_t SplitCommaList(char* text, size_t length);

#endif  // LANGUAGE_COMMA_LIST_H_
