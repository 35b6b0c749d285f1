// The reference of the profile language: an entry for every keyword of the
// tables, and each entry true to the compiler (its example compiles without
// a message or a warning where the entry says it may stand, and not where it
// may not); the checked-in manual page and Markdown page are what the
// reference renders today, and kprofile --list-keywords prints its text.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "compile_fixture.h"
#include "dispatch.h"
#include "hexdiff.h"
#include "keys.h"
#include "reference.h"
#include "reference_entries.h"
#include "vocabulary.h"

namespace {

using testing_kprofile::Compile;
using testing_kprofile::CompileFlags;
using testing_kprofile::LineMessages;

TEST(Reference, EveryKeywordOfTheTablesHasOneEntryAndEveryEntryAKeyword) {
  std::set<std::string> keywords;
  for (const ProfileKeyword* k = ProfileKeywords(); k->keyword != nullptr; ++k) keywords.insert(k->keyword);
  std::set<std::string> entries;
  for (const KeywordEntry* e = kKeywordEntries; e->keyword != nullptr; ++e) {
    EXPECT_TRUE(entries.insert(e->keyword).second) << "two entries for " << e->keyword;
    EXPECT_TRUE(keywords.count(e->keyword)) << "an entry for " << e->keyword << ", which is no keyword";
  }
  for (const std::string& k : keywords) EXPECT_TRUE(entries.count(k)) << "no reference entry for " << k;
  // Switches take their values from the table; everything else says them.
  for (const KeywordEntry* e = kKeywordEntries; e->keyword != nullptr; ++e) {
    const ProfileKeyword* k = FindProfileKeyword(e->keyword);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(e->values == nullptr, k->group == ProfileKeyword::kSwitch) << e->keyword;
    EXPECT_EQ(std::string(e->example).rfind(e->keyword, 0), 0u) << e->keyword << ": " << e->example;
  }
}

// Each keyword the list names is one ProcessLine knows: alone on a line it
// is never "unrecognised".
TEST(Reference, ProcessLineKnowsEveryListedKeyword) {
  for (const ProfileKeyword* k = ProfileKeywords(); k->keyword != nullptr; ++k) {
    std::string messages = LineMessages(Compile(std::string(k->keyword) + "\n").messages);
    EXPECT_EQ(messages.find("Unrecognised keyword"), std::string::npos) << k->keyword << ": " << messages;
  }
  EXPECT_NE(LineMessages(Compile("INSERTX = ON\n").messages).find("Unrecognised keyword"), std::string::npos);
}

bool StartsSection(const char* keyword) {
  return std::strcmp(keyword, "EXTENSION") == 0 || std::strcmp(keyword, "FILE_PATTERN") == 0;
}

TEST(Reference, ExamplesCompileWhereTheEntrySaysTheyMayStand) {
  for (const KeywordEntry* e = kKeywordEntries; e->keyword != nullptr; ++e) {
    SCOPED_TRACE(e->example);
    std::string setup = e->setup != nullptr ? std::string(e->setup) + "\n" : "";
    std::string example = std::string(e->example) + "\n";
    // A section started by the example gets a line, so it sets something.
    std::string after = StartsSection(e->keyword) ? "TABS = 4\n" : "";
    std::string global = setup + example + after;
    std::string section = "EXTENSION = C\nTABS = 8\n" + setup + example + after;
    std::string disk = "DISK = C\n" + setup + example;
    const CompileFlags warned{.warnings = true};
    auto clean = [&warned](const std::string& profile) {
      return LineMessages(Compile(std::vector<std::string>{profile}, warned).messages);
    };
    switch (e->where) {
      case Where::kAnywhere:
      case Where::kBoth:
        EXPECT_EQ(clean(global), "");
        EXPECT_EQ(clean(section), "");
        break;
      case Where::kSection:
        EXPECT_NE(LineMessages(Compile(global).messages), "") << "compiles before any section";
        EXPECT_EQ(clean(section), "");
        break;
      case Where::kDisk:
        EXPECT_NE(LineMessages(Compile(example).messages), "") << "compiles before any DISK line";
        EXPECT_EQ(clean(disk), "");
        EXPECT_EQ(clean("EXTENSION = C\nTABS = 8\nDISK = D\n" + example), "");
        break;
      case Where::kRetired:
        EXPECT_NE(LineMessages(Compile(global).messages), "");
        EXPECT_NE(LineMessages(Compile(section).messages), "");
        break;
    }
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The checked-in pages are the rendered reference; after a change of the
// tables or the entries, `cmake --build build --target reference` writes
// them again.
TEST(Reference, CheckedInPagesAreCurrent) {
  struct Page {
    const char* path;
    ReferenceFormat format;
  } pages[] = {{KPROFILE_DOCS "/man/kprofile.5", ReferenceFormat::kMan},
               {KPROFILE_DOCS "/profile-language.md", ReferenceFormat::kMarkdown}};
  for (const Page& p : pages) {
    std::string checkedIn = ReadFile(p.path);
    ASSERT_FALSE(checkedIn.empty()) << p.path;
    EXPECT_TRUE(testsupport::BytesEqual(checkedIn, RenderReference(p.format)))
        << p.path << " differs from the rendered reference";
  }
}

// What the pages hold: every keyword, key name, colour and area once as a
// name of its own, and the pitfalls where they belong.
TEST(Reference, TextNamesEverythingAndShowsThePitfalls) {
  const std::string text = RenderReference(ReferenceFormat::kText);
  for (const KeywordEntry* e = kKeywordEntries; e->keyword != nullptr; ++e) {
    EXPECT_NE(text.find("\n  " + std::string(e->keyword) + "\n"), std::string::npos) << e->keyword;
    EXPECT_NE(text.find("Example: " + std::string(e->example) + "\n"), std::string::npos) << e->keyword;
  }
  for (const KeyNameEntry* k = KeyNameTable; k->keyCode != 0; ++k) {
    EXPECT_NE(text.find("\n  " + std::string(k->keyName) + " "), std::string::npos) << k->keyName;
  }
  for (const char* area : kformat::kColourAreaNames) EXPECT_NE(text.find(area), std::string::npos) << area;
  for (const char* colour : kformat::kColourNames) EXPECT_NE(text.find(colour), std::string::npos) << colour;
  // Lines joined again: a line break and the indent after it read as one blank.
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      joined += text[i];
      continue;
    }
    while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    joined += ' ';
  }
  for (const char* pitfall : {"The quick comment start. A /* in the value starts a comment of the profile: write it in "
                              "double quotes", "COMMENT_PREFIX = /* is a line whose value is a comment",
                              "Only double quotes protect a /*",
                              "quote the line to keep its indentation (EXPAND_REPLACE = '    \\c')",
                              "so a comment start as a value is written \"/*\"", "save the profile in code page 850",
                              "INSERT = ON followed by a blank is not ON"}) {
    EXPECT_NE(joined.find(pitfall), std::string::npos) << pitfall;
  }
}

TEST(Reference, ListKeywordsPrintsTheText) {
  struct Run {
    const char* options;
    ReferenceFormat format;
  } runs[] = {{"--list-keywords", ReferenceFormat::kText},
              {"--list-keywords=text", ReferenceFormat::kText},
              {"--list-keywords=man", ReferenceFormat::kMan},
              {"--list-keywords=markdown", ReferenceFormat::kMarkdown}};
  for (const Run& r : runs) {
    std::string command = std::string(KPROFILE_BINARY) + " " + r.options;
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.options;
    EXPECT_TRUE(testsupport::BytesEqual(RenderReference(r.format), out)) << r.options;
  }
}

}  // namespace
