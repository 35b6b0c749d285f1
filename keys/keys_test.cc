#include "keys.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hexdiff.h"

namespace {

const std::string kTestData = KEYS_TESTDATA_DIR;

// Bytes outside printable ASCII are written {n}, as in the fixtures.
std::string Render(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 32 || c > 126) {
      out += "{" + std::to_string(c) + "}";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ReadFixture(const std::string& name) {
  std::string contents;
  EXPECT_TRUE(testsupport::ReadFile(kTestData + "/" + name, &contents)) << name;
  return contents;
}

// The key table fixture without its comment lines.
std::string ExpectedTableRows() {
  std::istringstream in(ReadFixture("key_table.txt"));
  std::string rows, line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    rows += line + "\n";
  }
  return rows;
}

TEST(KeyNameTable, MatchesListingRowForRow) {
  std::string actual;
  int count = 0;
  for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e, ++count) {
    ASSERT_LT(count, kKeyNameCount) << "no terminating entry";
    actual += std::string(e->keyName) + "\t" + std::to_string(e->keyCode) + "\t";
    actual += e->defaultCommand ? "\"" + Render(e->defaultCommand) + "\"" : "(none)";
    actual += "\n";
  }
  EXPECT_EQ(count, kKeyNameCount);
  EXPECT_TRUE(testsupport::BytesEqual(ExpectedTableRows(), actual));

  const KeyNameEntry& end = KeyNameTable[kKeyNameCount];
  EXPECT_EQ(end.keyCode, 0u);
  EXPECT_EQ(end.keyName, nullptr);
  EXPECT_EQ(end.defaultCommand, nullptr);
}

TEST(KeyNameTable, CodesFitTheEditorsKeyArray) {
  for (int i = 0; i < kKeyNameCount; ++i) {
    EXPECT_LT(KeyNameTable[i].keyCode, kKeyCodeLimit) << KeyNameTable[i].keyName;
  }
}

TEST(KeyNameToCode, EveryNameFindsItsOwnEntry) {
  // Catches prefix matching (S-F1 against S-F10) and names that shadow others.
  for (int i = 0; i < kKeyNameCount; ++i) {
    EXPECT_EQ(KeyNameToCode(KeyNameTable[i].keyName), KeyNameTable[i].keyCode)
        << KeyNameTable[i].keyName;
  }
}

TEST(KeyNameToCode, Cases) {
  struct Case {
    const char* name;
    uint32_t code;
  } cases[] = {
      {"F1", 315},   {"S-F10", 349}, {"+", 473},    {"S-=", 473}, {"\\", 92},
      {"A-\\", 299}, {"A--", 386},   {"A-]", 283},  {"SPACE", 32},
      {"f1", 0},     {"c-a", 0},     {"F13", 0},    {"F1 ", 0},   {"F", 0},
      {"", 0},       {"PADPLUS+", 0},
      // Names are compared whole at the longest name's length and past it.
      {"C-BACKSP", 127}, {"C-BACKSPC", 0}, {"C-BACKSPACE", 0}, {"BACKSPCX", 0}, {"C-BACKS", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyNameToCode(c.name), c.code) << '"' << c.name << '"';
  EXPECT_EQ(KeyNameToCode(nullptr), 0u);
}

TEST(KeyCodeToText, Cases) {
  struct Case {
    uint32_t code;
    int wantName;
    const char* text;  // nullptr: no text
  } cases[] = {
      {473, 1, "+"},            // the first of the two names wins
      {473, 0, "KEYIN +"},
      {315, 1, "F1"},
      {315, 0, "HELP"},
      {320, 0, "CMDTEXT EDIT "},
      {376, 0, "KEYIN \xC0"},
      {299, 7, "A-\\"},         // any nonzero wantName asks for the name
      {32, 1, "SPACE"},
      {32, 0, nullptr},         // key without a default command
      {283, 0, "NOP"},          // last entry
      {0, 1, nullptr},          // the terminator's code is no key
      {0, 0, nullptr},
      {30, 1, nullptr},
      {478, 1, nullptr},
      {473 + 65536, 1, nullptr},
  };
  for (const Case& c : cases) {
    const char* got = KeyCodeToText(c.code, c.wantName);
    if (c.text == nullptr) {
      EXPECT_EQ(got, nullptr) << c.code << "/" << c.wantName << " gave " << got;
    } else {
      ASSERT_NE(got, nullptr) << c.code << "/" << c.wantName;
      EXPECT_STREQ(got, c.text) << c.code << "/" << c.wantName;
    }
  }
}

// Captures what ListKeyDefinitions hands to the editor.
std::string g_listing;
bool g_badArguments;

void CaptureLine(const char* text, int32_t a1, int32_t a2, int32_t a3) {
  if (a1 != 1 || a2 != 0 || a3 != 0) g_badArguments = true;
  g_listing += Render(text) + "\n";
}

std::string List(const std::vector<KeyDefinition>& keys, const char* textBase, size_t textSize) {
  g_listing.clear();
  g_badArguments = false;
  ListKeyDefinitions(keys.data(), CaptureLine, textBase, textSize);
  EXPECT_FALSE(g_badArguments) << "every line is added with (text, 1, 0, 0)";
  return g_listing;
}

void Set(std::vector<KeyDefinition>& keys, const char* name, uint32_t value, uint8_t flags,
         int32_t kind) {
  uint32_t code = KeyNameToCode(name);
  ASSERT_NE(code, 0u) << name;
  keys[code].value = value;
  keys[code].keyFlags = flags;
  keys[code].kind = kind;
}

TEST(ListKeyDefinitions, WholeListing) {
  // A loaded profile stand-in: command texts at offsets from its first byte.
  static const char kProfile[] = "KPRO\0save all\0Find Next\0MARK CHAR";
  std::vector<KeyDefinition> keys(kKeyCodeLimit);
  Set(keys, "F1", 5, 0x40, -1);          // profile text, modified
  Set(keys, "F2", 14, 0x00, -1);         // profile text without the mark: no suffix
  Set(keys, "A-,", 24, 0x00, -1);        // no default command, but a profile text
  Set(keys, "SPACE", 0x178, 0x40, 0);    // no default command, modified: low byte 'x'
  Set(keys, "A-W", 65, 0x40, 0);
  Set(keys, "A-1", 0xC4, 0x40, 0);       // a box-drawing byte
  Set(keys, "C-Q", 0x100, 0x40, 0);      // low byte 0: "KEYIN " and the suffix
  Set(keys, "S-=", '-', 0x40, 0);        // shared with +: both lines change
  Set(keys, "C-A", 'q', 0x10, 0);        // types a character but is not modified
  // A-. and A-; have no default command and stay unmodified: no line.

  EXPECT_TRUE(testsupport::BytesEqual(ReadFixture("key_listing.txt"), List(keys, kProfile, sizeof kProfile)));
}

// A kind -1 key whose text is not there to read, for want of a profile or
// because it does not end inside it, is listed like any other key.
TEST(ListKeyDefinitions, ProfileTextMustEndInsideTheProfile) {
  std::vector<KeyDefinition> keys(kKeyCodeLimit);
  Set(keys, "F2", 14, 0x00, -1);
  Set(keys, "F3", 65, 0x40, -1);
  Set(keys, "A-.", 14, 0x00, -1);
  const std::string profile = std::string("KPRO\0save all\0", 14) + std::string(60, 'x');
  const struct {
    const char* name;
    const char* textBase;
    size_t textSize;
  } cases[] = {
      {"no profile", nullptr, 0},
      {"offsets at and past the profile's end", profile.data(), 14},
      {"texts without their NUL", profile.data(), profile.size()},
  };
  for (const auto& c : cases) {
    std::string listing = List(keys, c.textBase, c.textSize);
    EXPECT_NE(listing.find("\n  Key F2         = SPLITJOIN\n"), std::string::npos) << c.name << listing;
    EXPECT_NE(listing.find("\n  Key F3         = KEYIN A (Modified)\n"), std::string::npos) << c.name << listing;
    EXPECT_EQ(listing.find("A-."), std::string::npos) << c.name << listing;
  }
}

TEST(ListKeyDefinitions, LongProfileTextIsListedWhole) {
  std::string profile = "KPRO";
  profile += '\0';
  const std::string command(5000, 'c');
  profile += command;
  std::vector<KeyDefinition> keys(kKeyCodeLimit);
  Set(keys, "F1", 5, 0x40, -1);
  std::string listing = List(keys, profile.c_str(), profile.size() + 1);
  EXPECT_NE(listing.find("\n  Key F1         = " + command + " (Modified)\n"), std::string::npos);
}

}  // namespace
