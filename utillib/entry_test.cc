// UtilEntry: the version check for every code without an operation, the
// dispatch of the others, and what the binary carries.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hexdiff.h"
#include "host.h"
#include "k2utils.h"

// Memory that runs out on demand: while g_failAfter counts down, the
// allocation that brings it to 0 throws std::bad_alloc.  Replacing the global
// operators reaches the library's allocations as well as the stand-in
// editor's, without anything in the library for tests.
namespace {
long g_failAfter = 0;  // 0: every allocation succeeds
bool g_failed = false;

void* Allocate(std::size_t n) {
  if (g_failAfter > 0 && --g_failAfter == 0) {
    g_failed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n != 0 ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateOrNull(std::size_t n) noexcept {
  try {
    return Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return AllocateOrNull(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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

// Every allocation of a call fails in turn, the library's own (buffers,
// texts, the clipboard's memory) and those of the editor's entries it calls:
// nothing crosses UtilEntry, and the editor gets the answer it already knows
// for a call that did not get done.
TEST(UtilEntry, NoExceptionReachesTheEditor) {
  constexpr int32_t kUnset = 12345;
  // A menu of one title, " File ", at offset 12 of the profile.
  const std::string menuProfile = std::string("KPRO2.01.1\0\x16", 12) +
                                  std::string("\x17\0\0\0\x11\0\0\0\0\0\0\0\0\0\0\0\x18\0\0\0\0\0\0\0", 24) +
                                  std::string(" File \0\x1b", 8);
  const std::string styleWords = std::string("KPRO\0\0\0\0", 8) +
                                 std::string("\x13{\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x08\0\0\0", 24) + "\x1b";
  struct Case {
    const char* name;
    uint8_t code;
    const char* argument;
    std::function<void(khost::Host&, FileRecord*)> setup;
    int32_t returned;                // when an allocation failed
    std::optional<int32_t> result;   // UtilParams.result then, if the code answers there
  };
  const Case cases[] = {
      {"re-indent", UTIL_REINDENT, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(styleWords);
         h.SetStyleWords(f, 8);
         f->indentStep = 4;
         h.SetLineMark(f, 1, 4);
       },
       1, std::nullopt},
      {"function view", UTIL_FUNCTION_VIEW, nullptr, [](khost::Host&, FileRecord*) {}, 1, std::nullopt},
      {"diagnostics", UTIL_DIAGNOSTICS, nullptr,
       [](khost::Host& h, FileRecord*) { h.state()->openFilePaths = h.Keep("INCLUDE"); }, 1, std::nullopt},
      {"open file", UTIL_OPEN_FILE, nullptr,
       [](khost::Host& h, FileRecord* f) {
         h.SetCurrentLine(f, 1);
         h.state()->openFilePaths = h.Keep("INCLUDE");
         h.SetEnv("INCLUDE", "C:\\A;C:\\B");
       },
       1, std::nullopt},
      {"macro", UTIL_MACRO, "m.k", [](khost::Host& h, FileRecord*) { h.SetRecordedKeys({'a', 13, 315}); }, 1,
       std::nullopt},
      {"menu bar", UTIL_MENU_OPEN, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(menuProfile);
         h.SetMenu(f, 12);
       },
       0, std::nullopt},
      {"menu key", UTIL_MENU_KEY, "333",
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(menuProfile);
         h.SetMenu(f, 12);
       },
       1, std::nullopt},
      {"clipboard copy", UTIL_CLIPBOARD, "COPY", [](khost::Host& h, FileRecord* f) { h.SetLineMark(f, 1, 4); }, 1,
       19},
      {"clipboard cut", UTIL_CLIPBOARD, "CUT", [](khost::Host& h, FileRecord* f) { h.SetLineMark(f, 2, 2); }, 1,
       19},
      {"version check", 0, nullptr, [](khost::Host& h, FileRecord*) { h.params()->version = "1.0"; }, 0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    int failures = 0;
    for (long n = 1;; ++n) {
      khost::Host host;
      FileRecord* f = host.AddFile("a.c", {"#include <stdio.h>", "{", "x;", "}"});
      c.setup(host, f);
      UtilParams* p = host.params();
      p->functionCode = c.code;
      p->argument = c.argument != nullptr ? host.Keep(c.argument) : nullptr;
      p->lineText = f->currentLine->text;
      p->result = kUnset;
      int32_t returned = -1;
      bool escaped = false;
      g_failed = false;
      g_failAfter = n;
      try {
        returned = UtilEntry(p);
      } catch (...) {
        escaped = true;
      }
      g_failAfter = 0;
      if (!g_failed) break;  // every allocation of the call has failed once
      ++failures;
      const bool menuMode = (f->stateFlags & FILE_MENU_MODE) != 0;
      if (escaped || returned != c.returned || (c.result && p->result != *c.result) ||
          (c.code == UTIL_MENU_OPEN && menuMode)) {
        ADD_FAILURE() << c.name << ", allocation " << n << " failing: "
                      << (escaped ? "the exception escaped" : "returned " + std::to_string(returned))
                      << ", result " << p->result << (menuMode ? ", in menu mode" : "");
        break;
      }
    }
    EXPECT_GT(failures, 0) << c.name << " allocates nothing";
  }
}

TEST(Binary, CarriesTheModuleDescription) {
  std::string image;
  ASSERT_TRUE(testsupport::ReadFile(K2UTILS_LIBRARY, &image)) << K2UTILS_LIBRARY;
  EXPECT_NE(image.find(std::string("R2 Idazuv Utility Functions") + '\0'), std::string::npos);
  EXPECT_NE(image.find(std::string(LIBRARY_VERSION) + '\0'), std::string::npos);
}

}  // namespace
