// The reader's and the dump tool's tests build compiled profiles with the
// shared builder (format/testing/profile_bytes.h).
#ifndef KPRO_TEST_BUILDER_H_
#define KPRO_TEST_BUILDER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expected_layout.h"
#include "profile_bytes.h"

namespace kpro::testing {

using namespace klayout;

// The shared builder, started with the header.
class Builder : public ktest::ProfileBytes {
 public:
  Builder() { Header(); }
};

}  // namespace kpro::testing

#endif  // KPRO_TEST_BUILDER_H_
