/*
 * Builds the expected results that tests compare with a run: compiled files byte by byte through
 * the Bytes builder, and message blocks as plain strings.
 */
#include "expected_runs.h"

#include "compile_fixture.h"
#include "expected_layout.h"

namespace testing_kprofile {

using namespace klayout;

std::string HelpFileProfile(const std::string& text) {
  Bytes b;
  b.Header().Fill().U8(kTagStringKeywords).Zero(3).U32(81).Zero(72).U8(kTagString).Text(text).Fill().End();
  return b.str();
}

std::string EmptyProfile() {
  Bytes b;
  b.Header().Fill().End();
  return b.str();
}

const std::string kBanner = "K Editor profile conversion utility, Version 2.01.1\n";

std::string Reading(const std::string& name) { return "\n  Reading input profile " + name + "\n"; }

// Extends Reading, so Read("a.def") holds the reading line, the success line and one blank line.
std::string Read(const std::string& name) {
  return Reading(name) + "  " + name + " has been successfully processed\n\n";
}

std::string Missing(const std::string& name) { return Reading(name) + "Unable to find input file " + name + ".\n"; }

}  // namespace testing_kprofile
