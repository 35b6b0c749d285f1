// The decimal reading of key code arguments.
#ifndef UTILLIB_DECIMAL_H_
#define UTILLIB_DECIMAL_H_

#include <cstdint>

// Leading blanks (spaces only: a tab or a line end is no blank) and one sign
// are allowed; reading stops at the first character that is not a digit; no
// digits (or no text) give 0.  The result is the number modulo 2^32, so its
// low 16 bits are those of the number as written, however long.
uint32_t ReadDecimal(const char* text);

#endif  // UTILLIB_DECIMAL_H_
