// The compiled profile's layout for tests, from the literal table
// format/layout.inc (not from format.h): namespace klayout has the same
// names as kformat, with the documented values.
#ifndef FORMAT_TESTING_EXPECTED_LAYOUT_H_
#define FORMAT_TESTING_EXPECTED_LAYOUT_H_

#include <cstdint>
#include <type_traits>

namespace klayout {

template <long long V>
using LayoutType = std::conditional_t<(V < 0), int32_t, uint32_t>;

#define TOP(name, value) inline constexpr LayoutType<(value)> name = (value);
#define FIELD(space, name, value) \
  namespace space {               \
  inline constexpr LayoutType<(value)> name = (value); \
  }
#include "layout.inc"
#undef TOP
#undef FIELD

// The extension record's offset fields and whether -1 is written unchanged
// (0 always is), as documented.
struct OffsetField {
  uint32_t offset;
  bool keepMinusOne;
};
inline constexpr OffsetField kExtensionOffsetFields[] = {
    {20, false},  {24, true},   {28, true},   {32, false},  {36, false},  {40, false},
    {44, false},  {48, false},  {52, false},  {56, false},  {60, true},   {64, false},
    {68, false},  {72, false},  {76, false},  {80, false},  {84, false},  {88, false},
    {92, false},  {96, false},  {100, false}, {104, false}, {108, false}, {112, false},
    {116, false}, {120, false}, {124, false}, {128, false}, {132, false}, {136, false},
};

}  // namespace klayout

#endif  // FORMAT_TESTING_EXPECTED_LAYOUT_H_
