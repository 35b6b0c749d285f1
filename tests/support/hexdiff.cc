/*
 * Turns a mismatch between two buffers into a readable message. BytesEqual finds the first
 * differing offset, picks a window around it and has HexDump print that same window of both
 * buffers, so equal offsets stand in matching rows. ReadFile loads whole files in binary mode, so
 * such comparisons see the bytes unchanged.
 */
#include "hexdiff.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string HexDump(std::string_view bytes, size_t from, size_t to) {
  std::string out;
  to = std::min(to, bytes.size());
  // Starts at a row boundary: 20 becomes 16.
  from = from / 16 * 16;
  char buf[32];
  for (size_t row = from; row < to; row += 16) {
    std::snprintf(buf, sizeof buf, "%08zx ", row);
    out += buf;
    for (size_t i = row; i < row + 16; ++i) {
      if (i < to) {
        std::snprintf(buf, sizeof buf, " %02x", static_cast<unsigned char>(bytes[i]));
        out += buf;
      } else {
        // Three blanks replace a missing byte and keep the text column aligned in a short last
        // row.
        out += "   ";
      }
    }
    out += "  |";
    for (size_t i = row; i < row + 16 && i < to; ++i) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      out += (c >= 32 && c < 127) ? static_cast<char>(c) : '.';
    }
    out += "|\n";
  }
  return out;
}

::testing::AssertionResult BytesEqual(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  size_t n = std::min(expected.size(), actual.size());
  size_t first = 0;
  while (first < n && expected[first] == actual[first]) ++first;
  // Offsets are unsigned, so the subtraction is guarded. A difference at 100 gives the window 52
  // to 180, printed from 48. When one buffer is a prefix of the other, first is the shorter
  // length.
  size_t from = first >= 48 ? first - 48 : 0;
  size_t to = first + 80;
  std::ostringstream msg;
  msg << "buffers differ: expected " << expected.size() << " bytes, actual " << actual.size()
      << " bytes, first difference at offset " << first << " (0x" << std::hex << first << std::dec
      << ")\n--- expected\n"
      << HexDump(expected, from, to) << "--- actual\n"
      << HexDump(actual, from, to);
  return ::testing::AssertionFailure() << msg.str();
}

bool ReadFile(const std::string& path, std::string* contents) {
  std::ifstream in(path, std::ios::binary);
  // On failure the caller's string stays unchanged.
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *contents = ss.str();
  return true;
}

}  // namespace testsupport
