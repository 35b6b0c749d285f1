/*
 * Lets a test compile profile texts in one call, with a scratch directory for each call, and look
 * at just the messages it cares about.
 */
#include "compile_fixture.h"

#include <sstream>
#include <string_view>

namespace testing_kprofile {


CompileResult Compile(const std::vector<std::string>& profiles, const CompileFlags& flags) {
  ktest::CompileRun run;
  return run.Compile(std::vector<std::string_view>(profiles.begin(), profiles.end()), flags);
}

std::string LineMessages(const std::string& messages) {
  std::istringstream in(messages);
  std::string line, kept;
  while (std::getline(in, line)) {
    // Drops blank lines and the routine ones; the success line must also be indented and longer
    // than 30 characters.
    if (line.empty() || line.rfind("K Editor profile conversion utility", 0) == 0 ||
        line.rfind("  Reading input profile ", 0) == 0 ||
        (line.size() > 30 && line.find(" has been successfully processed") != std::string::npos &&
         line.rfind("  ", 0) == 0) ||
        line == "K.PRO has been successfully created") {
      continue;
    }
    kept += line + "\n";
  }
  return kept;
}

}  // namespace testing_kprofile
