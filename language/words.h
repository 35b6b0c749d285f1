// Eight characters at a time: a text read as 64-bit words (first character
// in the lowest byte) and tested for many bytes with a few operations.
// Callers fall back to a character loop where a word would leave the
// buffer, and on a machine that does not store the lowest byte first.
#ifndef LANGUAGE_WORDS_H_
#define LANGUAGE_WORDS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace words {

inline constexpr bool kUsable = std::endian::native == std::endian::little;
inline constexpr uint64_t kOnes = 0x0101010101010101u;
inline constexpr uint64_t kHighs = 0x8080808080808080u;

inline uint64_t Load(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

inline void Store(char* p, uint64_t w) { std::memcpy(p, &w, sizeof w); }

// The high bit of every zero byte of w.  Only the lowest mark is exact: a
// byte above a zero byte may be marked too, so use the first mark only.
inline uint64_t Zeros(uint64_t w) { return (w - kOnes) & ~w & kHighs; }

// The same for the bytes equal to ch.
inline uint64_t Equal(uint64_t w, unsigned char ch) { return Zeros(w ^ (kOnes * ch)); }

// The same for the bytes below 33 ('!'): the control characters and the blank.
inline uint64_t Below33(uint64_t w) { return (w - kOnes * 33) & ~w & kHighs; }

// The high bit of every byte a-z (exact).
inline uint64_t Lower(uint64_t w) {
  uint64_t low7 = w & ~kHighs;
  uint64_t atLeastA = low7 + kOnes * (0x80 - 'a');
  uint64_t aboveZ = low7 + kOnes * (0x80 - 'z' - 1);
  return atLeastA & ~aboveZ & ~w & kHighs;
}

// w with its bytes a-z turned into A-Z.
inline uint64_t UpperLetters(uint64_t w) { return w ^ (Lower(w) >> 2); }

// Index of the byte of the lowest mark (marks != 0).
inline unsigned First(uint64_t marks) { return static_cast<unsigned>(std::countr_zero(marks)) / 8; }

// All bits of the lowest n bytes (n < 8).
inline uint64_t LowBytes(size_t n) { return (uint64_t{1} << (8 * n)) - 1; }

// The high bit of every byte below n (n at most 128).  As with Zeros, only
// the lowest mark is exact.
inline uint64_t BelowByte(uint64_t w, unsigned char n) { return (w - kOnes * n) & ~w & kHighs; }

}  // namespace words

#endif  // LANGUAGE_WORDS_H_
