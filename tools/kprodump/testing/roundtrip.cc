/*
 * Checks the source printer by compiling twice: the file built from the given profiles is printed
 * as source, and that source is compiled again. RunRoundTrip does the first compilation and hands
 * its bytes to RoundTripOf, where a caller that already has a compiled file can start. When the
 * first file is not written or does not check, the result keeps its default values. When only the
 * second fails, its messages are still filled in, so a test can show why.
 */
#include "roundtrip.h"

#include "check.h"
#include "effective.h"
#include "profile.h"

namespace kprodump {

namespace {

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Whether a compiled file checks; its effective view when it does.
bool ViewOf(const ktest::CompileOutcome& r, std::string* effective, kpro::Profile* profile) {
  if (!r.written || !kpro::CheckFile(r.output).empty()) return false;
  std::vector<kpro::Problem> problems;
  profile->Load(r.output, &problems);
  *effective = Effective(*profile);
  return true;
}

std::vector<std::string> UnexpectedMessages(const std::string& messages) {
  std::vector<std::string> out;
  size_t start = 0;
  bool menuError = false;
  while (start < messages.size()) {
    size_t end = messages.find('\n', start);
    // A last line without a line end runs to the end of the text; start then lies past the end and
    // stops the loop.
    if (end == std::string::npos) end = messages.size();
    std::string line = messages.substr(start, end - start);
    start = end + 1;
    bool expected = line.empty() || line.rfind("K Editor profile conversion utility", 0) == 0 ||
                    line.rfind("  Reading input profile ", 0) == 0 || EndsWith(line, " has been successfully processed") ||
                    EndsWith(line, " has been successfully created");
    // The line after a menu error heading is judged by this rule alone. It must be two blanks and
    // kFailingMenuLine; another text there is reported, although its heading has already passed as
    // expected.
    if (menuError) {
      expected = line == std::string("  ") + kFailingMenuLine;
      menuError = false;
    } else if (line == "Syntax error in menu line:") {
      expected = menuError = true;
    }
    if (!expected) out.push_back(line);
  }
  return out;
}

}  // namespace

RoundTrip RunRoundTrip(ktest::CompileRun& run, const std::vector<std::string_view>& profiles) {
  ktest::CompileOutcome first = run.Compile(profiles);
  if (!first.written) return RoundTrip{};
  return RoundTripOf(run, first.output);
}

RoundTrip RoundTripOf(ktest::CompileRun& run, const std::string& compiled) {
  RoundTrip t;
  kpro::Profile original;
  if (!kpro::CheckFile(compiled).empty()) return t;
  std::vector<kpro::Problem> problems;
  original.Load(compiled, &problems);
  t.compiled = true;
  t.effective = Effective(original);
  t.source = PrintSource(original);
  ktest::CompileOutcome second = run.Compile({t.source.text});
  kpro::Profile again;
  t.recompiled = ViewOf(second, &t.effectiveAgain, &again);
  t.messages = UnexpectedMessages(second.messages);
  return t;
}

std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t line = 1, start = 0;
  for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
    if (a[i] == '\n') {
      ++line;
      start = i + 1;
    }
  }
  auto lineAt = [start](const std::string& s) {
    size_t end = s.find('\n', start);
    return start < s.size() ? s.substr(start, end == std::string::npos ? std::string::npos : end - start)
                            : std::string("(end)");
  };
  return "line " + std::to_string(line) + ": " + lineAt(a) + "\n   became: " + lineAt(b);
}

}  // namespace kprodump
