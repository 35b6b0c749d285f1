#include "compilation.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "hexdiff.h"
#include "message_codes.h"
#include "scratch.h"

namespace klsp {
namespace {

using testing::KprofileMessages;
using testing::ScratchDir;

std::string Source(const std::string& relative) {
  std::ifstream in(std::string(KPROFILE_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string Printed(const Compilation& c) {
  std::string all;
  for (const Message& m : c.messages) all += PrintedLine(c, m) + "\n";
  return all;
}

std::vector<Input> InputsIn(const ScratchDir& dir, const std::vector<std::string>& names) {
  std::vector<Input> inputs;
  for (const std::string& name : names) inputs.push_back({name, dir.path() + "/" + name});
  return inputs;
}

// Lists of files as kprofile reads them: the server's compilation must
// report every line as `kprofile -c -W -l` prints it, in the same order.
TEST(Compilation, MessagesAreThoseKprofilePrints) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;  // name, text ("" with a name of "missing": absent)
  } cases[] = {
      {{{"mistakes.def", Source("compiler/testdata/mistakes.def")}}},
      {{{"kprofile.def", Source("examples/kprofile.def")}}},
      {{{"settings.def", Source("compiler/testdata/settings_combined.def")},
        {"lists.def", Source("compiler/testdata/lists_combined.def")}}},
      // A key bound twice across two files, a file that is missing, a section
      // that sets nothing (reported at the end of the run), CR LF lines and
      // a line over 200 characters.
      {{{"base.def", "KEY F1 = TOP\r\nEXTENSION = C\r\n"},
        {"missing.def", ""},
        {"sub/my.def", "KEY F1 = BOTTOM\nINSRT = ON\n" + std::string(250, 'x') + "\nTABS = 4\t8\n"}}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::vector<std::string> names;
    for (const auto& [name, text] : c.files) {
      names.push_back(name);
      if (name != "missing.def") dir.Write(name, text);
    }
    Compilation compilation = Compile(InputsIn(dir, names), nullptr);
    EXPECT_EQ(Printed(compilation), KprofileMessages(dir.path(), names)) << names[0];
  }
}

// The text the server holds stands in for the file, and the compiled bytes
// are those kprofile writes.
TEST(Compilation, UnsavedTextAndCompiledBytes) {
  ScratchDir disk, saved;
  std::string sample = Source("examples/kprofile.def");
  disk.Write("a.def", "INSRT = ON\n");
  saved.Write("a.def", sample);
  std::vector<Input> inputs = InputsIn(disk, {"a.def"});
  Compilation compilation = Compile(inputs, [&](const Input&) { return &sample; });
  EXPECT_EQ(Printed(compilation), KprofileMessages(saved.path(), {"a.def"}));
  ASSERT_TRUE(compilation.compiled);
  ASSERT_EQ(testing::RunIn(saved.path(), std::string("'") + KPROFILE_BINARY + "' a.def").status, 0);
  std::string kpro = saved.Read("K.PRO");
  EXPECT_TRUE(testsupport::BytesEqual(kpro, std::string(compilation.bytes.begin(), compilation.bytes.end())));
}

TEST(Compilation, RecordsWhereEachMessageStands) {
  std::string text = "INSRT = ON\nKEY F1 = TOP\nKEY F1 = BOTTOM\n";
  Compilation c = Compile({{"a.def", ""}, {"gone.def", "/nonexistent/gone.def"}}, [&](const Input& input) {
    return input.name == "a.def" ? &text : nullptr;
  });
  ASSERT_EQ(c.messages.size(), 4u);
  EXPECT_EQ(c.messages[0].input, 0);
  EXPECT_EQ(c.messages[0].line, 1u);
  EXPECT_EQ(c.messages[1].kind, MessageEvent::Kind::kHint);
  EXPECT_EQ(c.messages[2].kind, MessageEvent::Kind::kWarning);
  EXPECT_EQ(c.messages[2].line, 3u);
  // About no line, but about the input that could not be read.
  EXPECT_EQ(c.messages[3].text, "Unable to find input file gone.def.");
  EXPECT_EQ(c.messages[3].input, 1);
  EXPECT_EQ(c.messages[3].line, 0u);
}

// The compiler's message formats, as its sources write them (adjacent
// literals joined).
std::set<std::string> CompilerFormats() {
  std::set<std::string> formats;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(KPROFILE_SOURCE_DIR) + "/compiler")) {
    std::string name = entry.path().string();
    if (entry.path().extension() != ".cc" || name.find("_test.cc") != std::string::npos) continue;
    std::string text = Source(std::filesystem::relative(entry.path(), KPROFILE_SOURCE_DIR).string());
    for (size_t at = text.find("Message"); at != std::string::npos; at = text.find("Message", at + 1)) {
      size_t p = at + 7;
      if (text.compare(p, 4, "More") == 0) p += 4;
      if (text.compare(p, 6, "About(") == 0) {
        // MessageAbout(word, "format", ...): the format after the word.
        size_t q = p + 6;
        for (int depth = 0; q < text.size() && (depth > 0 || text[q] != ','); ++q) {
          if (text[q] == '(') ++depth;
          if (text[q] == ')' && --depth < 0) break;
        }
        if (q + 2 >= text.size() || text.compare(q, 3, ", \"") != 0) continue;
        p = q + 1;
        text[p] = '(';
      }
      if (text.compare(p, 2, "(\"") != 0) continue;
      std::string format;
      for (++p; p < text.size() && text[p] == '"';) {
        for (++p; p < text.size() && text[p] != '"'; ++p) {
          if (text[p] != '\\') {
            format += text[p];
            continue;
          }
          char e = text[++p];
          format += e == 'a' ? '\a' : e == 'n' ? '\n' : e;
        }
        ++p;
        while (p < text.size() && std::strchr(" \n", text[p]) != nullptr) ++p;
      }
      formats.insert(format);
    }
  }
  return formats;
}

TEST(Compilation, EveryMessageFormatHasACode) {
  // What the server filters out, joins to the message before or never
  // runs: the reading lines, further lines, the output step and the summary.
  const std::set<std::string> unseen = {
      "%s", "  %s", "  Reading input profile %s", "  %s has been successfully processed", "%s has been successfully created",
      "K Editor profile conversion utility, Version %s", "Unable to open output file %s.", "Error writing %s.",
      "Error return code is %i.", "%s was not written: an input file could not be read.",
      "No problems found; no file was written", "%lu line%s reported; no file was written",
      "%lu line%s reported, %lu warning%s; no file was written"};
  std::set<std::string> coded, codes;
  for (size_t i = 0; i < kMessageCodeCount; ++i) {
    coded.insert(kMessageCodes[i].format);
    codes.insert(kMessageCodes[i].code);
  }
  std::set<std::string> formats = CompilerFormats();
  ASSERT_GT(formats.size(), 40u);
  for (const std::string& format : formats) {
    if (unseen.count(format) == 0) {
      EXPECT_EQ(coded.count(format), 1u) << "no code for \"" << format << "\"";
    }
  }
  EXPECT_EQ(codes.size(), kMessageCodeCount) << "two formats share a code";
}

}  // namespace
}  // namespace klsp
