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

// What the decimal reading makes of a text: the value it gives, whether it
// met a digit, whether the number written lies beyond 32 bits (the value
// then saturated), and where the reading stopped.
struct DecimalScan {
  int32_t value = 0;
  bool digits = false;
  bool outside = false;
  const char* end = nullptr;
};
DecimalScan ScanDecimal(const char* text);

#endif  // LANGUAGE_READ_DECIMAL_H_
