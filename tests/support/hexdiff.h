// Whole-buffer comparison for tests: on a mismatch the message shows both
// buffers as hex dumps around the first differing byte.
#ifndef TESTS_SUPPORT_HEXDIFF_H_
#define TESTS_SUPPORT_HEXDIFF_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

// Hex dump of bytes [from, to) with offsets, 16 bytes a row, printable ASCII on the right.
std::string HexDump(std::string_view bytes, size_t from, size_t to);

// Success when the buffers are identical; otherwise a message with the sizes,
// the first differing offset and both dumps around it.
::testing::AssertionResult BytesEqual(std::string_view expected, std::string_view actual);
inline ::testing::AssertionResult BytesEqual(const std::vector<uint8_t>& expected,
                                             const std::vector<uint8_t>& actual) {
  return BytesEqual(std::string_view(reinterpret_cast<const char*>(expected.data()), expected.size()),
                    std::string_view(reinterpret_cast<const char*>(actual.data()), actual.size()));
}

// Reads a whole file; returns false when it cannot be read.
bool ReadFile(const std::string& path, std::string* contents);

}  // namespace testsupport

#endif  // TESTS_SUPPORT_HEXDIFF_H_
