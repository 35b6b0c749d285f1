// Codes 10 to 13: key names, key codes and the command a key runs.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "host.h"
#include "k2utils.h"
#include "keys.h"

namespace {

const char kUnset[] = "unset";  // resultText before the call, to see whether it was written
constexpr int32_t kResultUnset = 12345;

struct Answer {
  int32_t returned;
  const char* text;  // resultText; kUnset when untouched
  int32_t result;
};

Answer Ask(khost::Host& host, uint8_t code, const char* argument) {
  host.state()->resultText = kUnset;
  host.params()->result = kResultUnset;
  int32_t r = host.Call(code, argument);
  return {r, host.state()->resultText, host.params()->result};
}

std::string Show(const char* text) { return text == nullptr ? "(none)" : text == kUnset ? "(unset)" : text; }

TEST(KeyCode, NameToCode) {
  struct Case {
    const char* argument;
    int32_t code;
  } cases[] = {{"F1", 315}, {"f1", 0}, {"F1 ", 0}, {"", 0}, {nullptr, 0}, {"+", 473}, {"S-=", 473}, {"C-A", 1}};
  for (const Case& c : cases) {
    khost::Host host;
    Answer a = Ask(host, UTIL_KEY_CODE, c.argument);
    EXPECT_EQ(a.returned, 1) << Show(c.argument);
    EXPECT_EQ(a.result, c.code) << Show(c.argument);
    EXPECT_EQ(a.text, kUnset) << "resultText is not code 12's";
  }
}

// The key code argument of codes 11 and 13: a decimal number, of which the
// low 16 bits count.
TEST(KeyName, CodeArgumentReading) {
  struct Case {
    const char* argument;
    const char* name;  // nullptr: no key has the code
  } cases[] = {
      {"315", "F1"},
      {"  315", "F1"},
      {" +315", "F1"},
      {"315abc", "F1"},
      {"315 316", "F1"},
      {"473", "+"},
      {"65851", "F1"},                 // 65536 + 315
      {"-65221", "F1"},                // -65221 + 2 * 65536 = 65851 -> 315
      {"65536000000000000315", "F1"},  // far beyond 64 bits; the low 16 bits are 315
      {"9999", nullptr},
      {"0", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
      {"abc", nullptr},
      {"- 315", nullptr},
      {"-1", nullptr},  // 65535
      {"x315", nullptr},
      {"\t427", nullptr},  // only blanks go before the number, not a tab (427 is S-HOME)
      {"\t+315", nullptr},
      {" \n315", nullptr},
  };
  for (const Case& c : cases) {
    khost::Host host;
    Answer a = Ask(host, UTIL_KEY_NAME, c.argument);
    EXPECT_EQ(a.returned, c.name != nullptr ? 1 : 0) << Show(c.argument);
    EXPECT_EQ(Show(a.text), Show(c.name)) << Show(c.argument);
    EXPECT_EQ(a.result, kResultUnset) << "result is not code 11's";
    EXPECT_TRUE(host.calls().empty());
  }
}

// A host whose keys have each kind of definition.
class KeyCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Profile texts at known offsets from the start of the profile.
    std::string profile("KPRO2.01.1\0", 11);
    saveAllOffset_ = static_cast<uint32_t>(profile.size());
    profile += std::string("SAVE ALL\0", 9);
    unterminatedOffset_ = static_cast<uint32_t>(profile.size());
    profile += "NO END";
    host_.LoadProfile(profile);
    file_ = host_.AddFile("a.c", {"x"});
    host_.AddFileKey(file_, 315, "FILE HELP");
    host_.SetKeyCommand(315, saveAllOffset_);  // F1: the file's own key wins
    host_.SetKeyCommand(316, saveAllOffset_);  // F2
    host_.SetKeyChar(Code("A-W"), 'x');
    host_.SetKeyChar(Code("A-X"), 'y');
    host_.SetKeyCommand(Code("F3"), 100000);              // outside the profile
    host_.SetKeyCommand(Code("F4"), unterminatedOffset_);  // no NUL before the end
  }
  static uint32_t Code(const char* name) { return KeyNameToCode(name); }
  std::string Arg(const char* name) const { return std::to_string(Code(name)); }

  khost::Host host_;
  FileRecord* file_ = nullptr;
  uint32_t saveAllOffset_ = 0;
  uint32_t unterminatedOffset_ = 0;
};

TEST_F(KeyCommand, FirstRuleThatApplies) {
  struct Case {
    std::string argument;
    const char* text;
    int32_t result;
  } cases[] = {
      {"315", "FILE HELP", kResultUnset},   // the file's own key
      {"316", "SAVE ALL", kResultUnset},    // kind -1: text in the profile
      {Arg("A-W"), "KEYIN x", kResultUnset},
      {Arg("F5"), KeyCodeToText(Code("F5"), 0), kResultUnset},  // the default command
      {Arg("F3"), KeyCodeToText(Code("F3"), 0), kResultUnset},  // offset outside the profile
      {Arg("F4"), KeyCodeToText(Code("F4"), 0), kResultUnset},  // text without an end
      {Arg("A-;"), nullptr, -6},            // in the table, no default command
      {"9999", nullptr, -6},                // not a key
      {"", nullptr, -6},
      {"65851", "FILE HELP", kResultUnset},  // low 16 bits: 315
      {" 315", "FILE HELP", kResultUnset},
      {"\t315", nullptr, -6},  // a tab is no blank: the code is 0
  };
  for (const Case& c : cases) {
    Answer a = Ask(host_, UTIL_KEY_COMMAND, c.argument.c_str());
    EXPECT_EQ(a.returned, 1) << c.argument;
    EXPECT_EQ(Show(a.text), Show(c.text)) << c.argument;
    EXPECT_EQ(a.result, c.result) << c.argument;
  }
  EXPECT_TRUE(host_.calls().empty()) << "no message, no command";
}

TEST_F(KeyCommand, ProfileTextIsAnsweredInPlace) {
  Answer a = Ask(host_, UTIL_KEY_COMMAND, "316");
  EXPECT_EQ(a.text, reinterpret_cast<const char*>(host_.profile()) + saveAllOffset_);
  host_.state()->profileBlocks = nullptr;  // no profile loaded: the default command
  a = Ask(host_, UTIL_KEY_COMMAND, "316");
  EXPECT_EQ(Show(a.text), Show(KeyCodeToText(316, 0)));
}

TEST_F(KeyCommand, FileKeysOfTheCurrentFileOnly) {
  FileRecord* other = host_.AddFile("b.c", {"y"});
  host_.MakeCurrent(other);
  EXPECT_EQ(Show(Ask(host_, UTIL_KEY_COMMAND, "315").text), "SAVE ALL");
  host_.MakeCurrent(file_);
  EXPECT_EQ(Show(Ask(host_, UTIL_KEY_COMMAND, "315").text), "FILE HELP");
}

TEST_F(KeyCommand, KeyinTextStaysUntilTheNextQuery) {
  const char* first = Ask(host_, UTIL_KEY_COMMAND, Arg("A-W").c_str()).text;
  EXPECT_STREQ(first, "KEYIN x");
  Ask(host_, UTIL_KEY_NAME, "315");  // other codes leave it alone
  Ask(host_, UTIL_KEY_CODE, "F1");
  EXPECT_STREQ(first, "KEYIN x");
  const char* second = Ask(host_, UTIL_KEY_COMMAND_BY_NAME, "A-X").text;
  EXPECT_EQ(second, first) << "one buffer, reused";
  EXPECT_STREQ(second, "KEYIN y");
}

TEST_F(KeyCommand, ByName) {
  struct Case {
    const char* name;
    const char* text;
    int32_t result;
  } cases[] = {
      {"F1", "FILE HELP", kResultUnset},
      {"F2", "SAVE ALL", kResultUnset},
      {"A-W", "KEYIN x", kResultUnset},
      {"A-;", nullptr, -6},
      {"NO SUCH KEY", kUnset, -6},  // nothing but the result changes
      {"f1", kUnset, -6},
      {"", kUnset, -6},
      {nullptr, kUnset, -6},
  };
  for (const Case& c : cases) {
    Answer a = Ask(host_, UTIL_KEY_COMMAND_BY_NAME, c.name);
    EXPECT_EQ(a.returned, 1) << Show(c.name);
    EXPECT_EQ(Show(a.text), Show(c.text)) << Show(c.name);
    EXPECT_EQ(a.result, c.result) << Show(c.name);
  }
}

}  // namespace
