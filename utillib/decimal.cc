/*
 * Folds digits in unsigned arithmetic, where overflow wraps by definition; a minus subtracts from
 * zero, so "-1" yields 0xFFFFFFFF.
 */
#include "decimal.h"

uint32_t ReadDecimal(const char* text) {
  if (text == nullptr) return 0;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  while (*s == ' ') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  uint32_t n = 0;
  for (; *s >= '0' && *s <= '9'; ++s) n = n * 10u + (*s - '0');
  return negative ? 0u - n : n;
}
