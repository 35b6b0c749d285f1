// UtilEntry: the version check for every code without an operation, the
// dispatch of the others, and what the binary carries.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hexdiff.h"
#include "host.h"
#include "k2utils.h"

namespace {

using Strings = std::vector<std::string>;

TEST(VersionCheck, EveryCodeWithoutAnOperation) {
  const int codes[] = {0, 5, 6, 7, 8, 17, 100, 200, 255};
  struct Case {
    const char* version;
    int result;
    Strings calls;
  };
  const Case cases[] = {
      {"2.01.1", 1, {}},
      {"2.01", 0, {"ShowMessage(\"K has incorrect version number 2.01.1\")"}},
      {"2.01.10", 0, {"ShowMessage(\"K has incorrect version number 2.01.1\")"}},
      {"2.01.1 ", 0, {"ShowMessage(\"K has incorrect version number 2.01.1\")"}},
      {"", 0, {"ShowMessage(\"K has incorrect version number 2.01.1\")"}},
  };
  for (int code : codes) {
    for (const Case& c : cases) {
      khost::Host host;
      host.params()->version = c.version;
      EXPECT_EQ(host.Call(static_cast<uint8_t>(code)), c.result) << code << " " << c.version;
      EXPECT_EQ(host.calls(), c.calls) << code << " " << c.version;
    }
  }
}

TEST(VersionCheck, NameIsQuotedWhole) {
  // The longest name that fits the editor's 80-byte message, one longer, and
  // a name that fills its 256-byte field without an ending NUL.
  for (size_t length : {43u, 44u, 200u, 256u}) {
    khost::Host host;
    UtilParams* p = host.params();
    std::memset(p->name, 0, sizeof p->name);
    std::memset(p->name, 'N', length);
    p->version = "1.0";
    EXPECT_EQ(host.Call(0), 0);
    std::string expected = "ShowMessage(\"" + std::string(length, 'N') + " has incorrect version number 2.01.1\")";
    EXPECT_EQ(host.calls(), Strings{expected}) << length;
  }
}

TEST(UtilEntry, OperationCodesAreNotVersionChecks) {
  // With a wrong version, every code that has an operation still runs it and
  // never reports the version.
  for (int code : {1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16}) {
    khost::Host host;
    host.params()->version = "0.0";
    host.AddFile("a.c", {"int x;"});
    host.Call(static_cast<uint8_t>(code), "0");
    for (const std::string& call : host.calls())
      EXPECT_EQ(call.find("incorrect version"), std::string::npos) << code << ": " << call;
  }
}

TEST(UtilEntry, ReturnValuesOfTheKeyAndMenuCodes) {
  khost::Host host;
  host.AddFile("a.c", {"x"});
  EXPECT_EQ(host.Call(UTIL_KEY_CODE, "NO SUCH KEY"), 1);
  EXPECT_EQ(host.Call(UTIL_KEY_NAME, "315"), 1);
  EXPECT_EQ(host.Call(UTIL_KEY_NAME, "9999"), 0);
  EXPECT_EQ(host.Call(UTIL_KEY_COMMAND, "9999"), 1);
  EXPECT_EQ(host.Call(UTIL_KEY_COMMAND_BY_NAME, "NO SUCH KEY"), 1);
  EXPECT_EQ(host.Call(UTIL_MENU_OPEN), 0);  // the file has no menu
  EXPECT_EQ(host.Call(UTIL_MENU_KEY, "336"), 1);
}

TEST(Binary, CarriesTheModuleDescription) {
  std::string image;
  ASSERT_TRUE(testsupport::ReadFile(K2UTILS_LIBRARY, &image)) << K2UTILS_LIBRARY;
  EXPECT_NE(image.find(std::string("R2 Idazuv Utility Functions") + '\0'), std::string::npos);
  EXPECT_NE(image.find(std::string(LIBRARY_VERSION) + '\0'), std::string::npos);
}

}  // namespace
