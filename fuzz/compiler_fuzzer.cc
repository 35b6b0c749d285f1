// The compiler on arbitrary bytes, as one or several profile files (split at
// each byte 0x1e), in-process.  Whatever the input, the run must end, leave
// its inputs as they were, and write a K.PRO that the checker accepts.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "check.h"
#include "compile_run.h"

namespace {

[[noreturn]] void Fail(const char* what, const kfuzz::CompileOutcome& r) {
  std::fprintf(stderr, "compiler fuzzer: %s (status %d)\n--- messages ---\n%s\n", what, r.status,
               r.messages.c_str());
  std::abort();
}

// KFUZZ_SKIP_STRING_LISTS=1 leaves out inputs with a BRACKETS or
// HIGHLIGHT_TAGS line (any case), to look for other faults while the items
// such lines keep after an empty item are an open question.
bool SkipStringLists() {
  static const bool skip = [] {
    const char* v = std::getenv("KFUZZ_SKIP_STRING_LISTS");
    return v != nullptr && v[0] == '1';
  }();
  return skip;
}

bool HasStringListLine(std::string_view input) {
  std::string upper(input);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper.find("BRACKETS") != std::string::npos || upper.find("HIGHLIGHT_TAGS") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kfuzz::CompileRun run;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (SkipStringLists() && HasStringListLine(input)) return -1;  // not kept in the corpus
  kfuzz::CompileOutcome r = run.Compile(kfuzz::SplitProfiles(input, 8));

  if (!r.inputsUnchanged) Fail("an input file was changed", r);
  if (r.strayFiles) Fail("the run left a file behind", r);
  if (r.status != 0 && r.status != -1) Fail("exit status is neither 0 nor -1", r);
  if (r.status == 0 && !r.written) Fail("success reported but no K.PRO written", r);
  if (r.written) {
    std::vector<kpro::Problem> problems = kpro::CheckFile(r.output);
    if (!problems.empty()) {
      for (const kpro::Problem& p : problems)
        std::fprintf(stderr, "K.PRO:0x%04x: %s\n", p.offset, p.message.c_str());
      Fail("the written K.PRO does not check", r);
    }
  }
  return 0;
}
