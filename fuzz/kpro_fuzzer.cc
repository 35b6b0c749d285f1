// The compiled-profile reader, the checker and the dump views on arbitrary
// bytes: they must never read outside the data, whatever it holds.  A file
// that checks also goes through the views that need one (effective, source,
// colours, keys), as kprodump runs them only on such a file; its effective
// view differs in nothing from itself, and its key maps name only keys of the
// key table (every key code of a file that checks is one).  That
// the source compiles back is the compiler fuzzer's property: it holds for
// the files kprofile writes, not for every file that checks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "colours.h"
#include "diff.h"
#include "dump.h"
#include "effective.h"
#include "profile.h"
#include "source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so that ASan sees any read past the end.
  std::vector<char> copy(data, data + size);
  std::string_view bytes(copy.data(), copy.size());

  std::vector<kpro::Problem> problems = kpro::CheckFile(bytes);
  for (size_t i = 1; i < problems.size(); ++i) {
    if (problems[i].offset < problems[i - 1].offset) __builtin_trap();  // sorted by offset
  }

  kpro::Profile profile;
  std::vector<kpro::Problem> walk;
  bool walked = profile.Load(bytes, &walk);
  std::string dump = kprodump::DumpRecords(profile);
  if (walked) {
    std::string out;
    kprodump::DumpExtension(profile, "C", &out);
    kprodump::DumpExtension(profile, "*", &out);
  }
  if (walked && problems.empty()) {
    kprodump::EffectiveView effective = kprodump::EffectiveOf(profile);
    kprodump::PrintEffective(effective);
    if (!kprodump::DiffEffective(effective, effective).empty()) __builtin_trap();
    kprodump::PrintSource(profile);
    std::string out;
    kprodump::ColoursView(profile, nullptr, true, &out);
    kprodump::ColoursView(profile, "C", false, &out);
    for (const char* extension : {static_cast<const char*>(nullptr), "C"}) {
      std::string keys;
      kprodump::DumpKeys(profile, extension, &keys);
      if (keys.find("\n  code ") != std::string::npos) __builtin_trap();
    }
  }
  return 0;
}
