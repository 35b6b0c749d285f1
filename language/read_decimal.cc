#include "read_decimal.h"

#include <climits>

namespace {

// The decimal reading of text up to the first character at which
// atEnd(position) holds (or the NUL).
// With scan, what the reading met goes there too.
template <typename AtEnd>
int32_t ReadDecimalUntil(const char* text, AtEnd atEnd, DecimalScan* scan = nullptr) {
  while (!atEnd(text) && (*text == ' ' || (*text >= '\t' && *text <= '\r'))) ++text;
  bool negative = false;
  if (!atEnd(text) && (*text == '+' || *text == '-')) negative = *text++ == '-';
  int64_t value = 0;
  bool beyond = false;  // digits past INT32_MAX + 1
  for (; !atEnd(text) && *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (scan != nullptr) scan->digits = true;
    if (value > static_cast<int64_t>(INT32_MAX) + 1) {
      value = static_cast<int64_t>(INT32_MAX) + 1;
      beyond = true;
    }
  }
  if (negative) value = -value;
  if (scan != nullptr) {
    scan->outside = beyond || value > INT32_MAX;
    scan->end = text;
  }
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t ReadDecimal(const char* text) {
  return ReadDecimalUntil(text, [](const char*) { return false; });
}

int32_t ReadDecimal(std::string_view text) {
  // Most values are a few digits: nine cannot pass 32 bits.
  if (!text.empty() && text.size() <= 9 && text[0] >= '0' && text[0] <= '9') {
    int32_t value = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return value;
  }
  const char* end = text.data() + text.size();
  return ReadDecimalUntil(text.data(), [end](const char* p) { return p == end; });
}

DecimalScan ScanDecimal(const char* text) {
  DecimalScan scan;
  scan.value = ReadDecimalUntil(text, [](const char*) { return false; }, &scan);
  return scan;
}
