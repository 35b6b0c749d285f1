// Little-endian put/get of 8-, 16- and 32-bit fields at a byte address.
// Every multi-byte number of the compiled profile is written and read
// through these: by the compiler, the reader and the library.
#ifndef FORMAT_CODING_H_
#define FORMAT_CODING_H_

#include <cstdint>

namespace kformat {

inline void Put8(uint8_t* p, uint32_t v) { p[0] = static_cast<uint8_t>(v); }

inline void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

inline void Put32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

inline uint32_t Get16(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
}

inline uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t GetS32(const uint8_t* p) { return static_cast<int32_t>(Get32(p)); }

}  // namespace kformat

#endif  // FORMAT_CODING_H_
