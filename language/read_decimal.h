// The decimal reading of numbers in profile values.
#ifndef LANGUAGE_READ_DECIMAL_H_
#define LANGUAGE_READ_DECIMAL_H_

#include <cstdint>
#include <string_view>

// The decimal reading: leading white space, optional sign, digits up to the
// first other character; 0 without digits.  Values beyond 32 bits saturate
// at INT32_MIN / INT32_MAX.
int32_t ReadDecimal(const char* text);
// The same over a text that ends where the view ends.
int32_t ReadDecimal(std::string_view text);

#endif  // LANGUAGE_READ_DECIMAL_H_
