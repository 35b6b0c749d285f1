// The compiler on arbitrary bytes, as one or several profile files (split at
// each byte 0x1e), in-process.  Whatever the input, the run must end, leave
// its inputs as they were, and write a K.PRO that the checker accepts; and
// the run with warnings (-W) must write the same K.PRO, end with the same
// status and print the same messages besides its warning and hint lines; and
// the profile kprodump prints from that K.PRO must compile into a file with
// the same effective view, every value written back by some line; and the
// language server's formatting of the first file must compile into the same
// bytes with the same messages as the file itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check.h"
#include "compile_run.h"
#include "document.h"
#include "formatting.h"
#include "roundtrip.h"

namespace {

[[noreturn]] void Fail(const char* what, const ktest::CompileOutcome& r) {
  std::fprintf(stderr, "compiler fuzzer: %s (status %d)\n--- messages ---\n%s\n", what, r.status,
               r.messages.c_str());
  std::abort();
}

// The messages without the lines that only -W prints.
std::string WithoutWarnings(const std::string& messages) {
  std::string kept;
  size_t start = 0;
  while (start < messages.size()) {
    size_t end = messages.find('\n', start);
    end = end == std::string::npos ? messages.size() : end + 1;
    std::string_view line(messages.data() + start, end - start);
    if (line.rfind("warning: ", 0) != 0 && line.rfind("hint: ", 0) != 0) kept.append(line);
    start = end;
  }
  return kept;
}

[[noreturn]] void FailRoundTrip(const std::string& what, const kprodump::RoundTrip& t) {
  std::fprintf(stderr, "compiler fuzzer: the source view's round trip: %s\n--- source ---\n%s\n", what.c_str(),
               t.source.text.c_str());
  std::abort();
}

// Formatting's rules alone (without the check the server makes before it
// answers) never change what the text compiles to.
void CheckFormatting(std::string_view text) {
  klsp::Document doc{std::string(text)};
  klsp::FormatPlan plan = klsp::PlanFormatting(doc);
  if (plan.lines.empty()) return;
  std::string formatted = klsp::FormattedText(doc, plan);
  if (klsp::CompileAlike(plan.original, klsp::CompileText(formatted))) return;
  std::fprintf(stderr, "compiler fuzzer: formatting changed what the profile compiles to\n--- formatted ---\n%s\n",
               formatted.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ktest::CompileRun run;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  ktest::CompileOutcome r = run.Compile(ktest::SplitProfiles(input, 8));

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
    static ktest::CompileRun again;
    kprodump::RoundTrip t = kprodump::RoundTripOf(again, r.output);
    if (!t.source.unreachable.empty()) FailRoundTrip("no profile line gives " + t.source.unreachable[0], t);
    if (!t.recompiled) FailRoundTrip("the source does not compile into a file that checks", t);
    if (t.effective != t.effectiveAgain)
      FailRoundTrip("the effective views differ at " + kprodump::FirstDifference(t.effective, t.effectiveAgain), t);
    if (!t.messages.empty()) FailRoundTrip("kprofile reports on the source: " + t.messages[0], t);
  }
  ktest::CompileOutcome w = run.Compile(ktest::SplitProfiles(input, 8), true);
  if (w.status != r.status) Fail("-W changed the exit status", w);
  if (w.written != r.written || w.output != r.output) Fail("-W changed K.PRO", w);
  if (WithoutWarnings(w.messages) != r.messages) Fail("-W changed the other messages", w);
  CheckFormatting(ktest::SplitProfiles(input, 8).front());
  return 0;
}
