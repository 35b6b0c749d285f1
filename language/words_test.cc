// The word tests against the same tests one byte at a time: every byte
// value in every position of a word, next to bytes that sit at the edges of
// the ranges (zero, 'a' - 1, 'z' + 1, 0x80 and up).
#include "words.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

uint64_t WordOf(const unsigned char (&bytes)[8]) {
  uint64_t w = 0;
  for (int i = 7; i >= 0; --i) w = w << 8 | bytes[i];
  return w;
}

TEST(Words, EveryByteInEveryPosition) {
  if constexpr (!words::kUsable) GTEST_SKIP() << "words are not used on this machine";
  const unsigned char fillers[] = {'`', 'a', 'z', '{', '@', 'A', 'Z', '[', 0x80, 0xE1, 0xFF, ' ', '=', 1};
  for (unsigned char filler : fillers) {
    for (int at = 0; at < 8; ++at) {
      for (int value = 0; value < 256; ++value) {
        unsigned char bytes[8];
        for (unsigned char& b : bytes) b = filler;
        bytes[at] = static_cast<unsigned char>(value);
        uint64_t w = WordOf(bytes);

        unsigned char upper[8];
        int firstZero = 8, firstBlank = 8;
        for (int i = 0; i < 8; ++i) {
          upper[i] = bytes[i] >= 'a' && bytes[i] <= 'z' ? static_cast<unsigned char>(bytes[i] - 32) : bytes[i];
          if (bytes[i] == 0 && firstZero == 8) firstZero = i;
          if (bytes[i] == ' ' && firstBlank == 8) firstBlank = i;
        }
        ASSERT_EQ(words::UpperLetters(w), WordOf(upper)) << filler << " " << at << " " << value;
        uint64_t zeros = words::Zeros(w);
        ASSERT_EQ(zeros != 0, firstZero < 8);
        if (zeros != 0) {
          ASSERT_EQ(words::First(zeros), static_cast<unsigned>(firstZero));
        }
        uint64_t blanks = words::Equal(w, ' ');
        ASSERT_EQ(blanks != 0, firstBlank < 8);
        if (blanks != 0) {
          ASSERT_EQ(words::First(blanks), static_cast<unsigned>(firstBlank));
        }
      }
    }
  }
}

}  // namespace
