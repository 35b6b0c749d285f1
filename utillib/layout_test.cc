// The editor records in the native build: the same fields in the same order
// as the 32-bit layout, pointers at native width, everything else at its
// 32-bit width.  Checked at compile time; the test below also confirms that
// a C compiler lays the header out as C++ does.
#include <cstddef>
#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

#include "k2utils.h"

extern "C" const size_t k2utilsCLayout[];  // layout_c.c

namespace {

struct Field {
  const char* record;
  size_t nativeOffset;
  size_t offset32;
};

#define FIELD(type, field, offset, width) {#type, offsetof(type, field), offset},
constexpr Field kFields[] = {
#include "layout_fields.inc"
};
#undef FIELD

constexpr bool SameOrder() {
  for (size_t i = 1; i < std::size(kFields); ++i) {
    const Field& a = kFields[i - 1];
    const Field& b = kFields[i];
    if (std::string_view(a.record) != b.record) continue;
    if (a.offset32 >= b.offset32 || a.nativeOffset >= b.nativeOffset) return false;
  }
  return true;
}
static_assert(SameOrder(), "fields keep the order of the 32-bit layout");

template <typename T>
constexpr bool NativeWidth(size_t width32) {
  if constexpr (std::is_pointer_v<T>) {
    return sizeof(T) == sizeof(void*);
  } else if constexpr (std::is_arithmetic_v<std::remove_all_extents_t<T>>) {
    return sizeof(T) == width32;
  } else {
    return true;  // arrays of records: their element is checked on its own
  }
}
#define FIELD(type, field, offset, width) \
  static_assert(NativeWidth<decltype(type::field)>(width), #type "." #field " width");
#include "layout_fields.inc"
#undef FIELD

static_assert(sizeof(KeyDefinition) == 12, "the key table is the same in every build");

TEST(Layout, CAndCxxAgree) {
  const size_t cxx[] = {sizeof(UtilParams),   sizeof(EditorState),  sizeof(FileRecord),
                        sizeof(LineRecord),   sizeof(KeyDefinition), offsetof(ProfileBlock, contents),
                        offsetof(UtilParams, result), offsetof(EditorState, resultText),
                        offsetof(FileRecord, menu),   offsetof(FileRecord, extension)};
  for (size_t i = 0; i < std::size(cxx); ++i) EXPECT_EQ(cxx[i], k2utilsCLayout[i]) << "item " << i;
}

}  // namespace
