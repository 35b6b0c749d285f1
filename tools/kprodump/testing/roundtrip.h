// The round trip of the source view: a profile compiled, its source
// printed, the source compiled again, and the effective views of both files
// compared.  The round-trip tests and the compiler fuzzer run it.
#ifndef TOOLS_KPRODUMP_TESTING_ROUNDTRIP_H_
#define TOOLS_KPRODUMP_TESTING_ROUNDTRIP_H_

#include <string>
#include <string_view>
#include <vector>

#include "compile_run.h"
#include "source.h"

namespace kprodump {

struct RoundTrip {
  bool compiled = false;    // the profiles gave a K.PRO that checks
  std::string effective;    // its effective view
  Source source;            // its source
  bool recompiled = false;  // the source gave a K.PRO that checks
  std::string effectiveAgain;
  // Messages of the second compilation other than the banner, the reading
  // lines, the closing line and the syntax error of each MENU line the
  // source fails on purpose.
  std::vector<std::string> messages;

  // The property: the second file's effective view is the first one's.
  bool Holds() const { return compiled && recompiled && effective == effectiveAgain; }
};

RoundTrip RunRoundTrip(ktest::CompileRun& run, const std::vector<std::string_view>& profiles);

// The same from the bytes of a compiled profile.
RoundTrip RoundTripOf(ktest::CompileRun& run, const std::string& compiled);

// The first line where two texts differ, with its number, for messages.
std::string FirstDifference(const std::string& a, const std::string& b);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_TESTING_ROUNDTRIP_H_
