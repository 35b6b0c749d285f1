// From profile text to the library: the sample profile and a section of our
// own are compiled by kprofile, checked by kprodump, loaded by the stand-in
// editor as its profile, and the library runs on records the compiler wrote.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "format.h"
#include "hexdiff.h"
#include "host.h"
#include "k2utils.h"
#include "profile.h"
#include "records.h"
#include "scratch_dir.h"

using namespace kformat;

namespace {


int Shell(const std::string& command) {
  int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// kprofile on the sample and ktest.def, then kprodump --check on the result.
class EndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string dir = ktest::ProcessScratch().NewFolder("e2e");
    std::string cmd = "cd " + dir + " && " + KPROFILE_BINARY + " " + KPROFILE_EXAMPLES + "/kprofile.def " +
                      E2E_SOURCE + "/ktest.def >kprofile.log";
    compileStatus_ = Shell(cmd);
    testsupport::ReadFile(dir + "/K.PRO", &file_);
    checkStatus_ = Shell(std::string(KPRODUMP_BINARY) + " --check " + dir + "/K.PRO 2>" + dir + "/check.log");
    testsupport::ReadFile(dir + "/check.log", &checkLog_);
  }

  void SetUp() override {
    ASSERT_FALSE(file_.empty());
    profile_ = host_.LoadProfile(file_);
    std::vector<kpro::Problem> problems;
    ASSERT_TRUE(loaded_.Load(std::string_view(reinterpret_cast<const char*>(profile_), file_.size()), &problems));
    file = host_.AddFile("t.ktest", {"f()", "{", "x;", "}"});
    BuildFileRecord("KTEST", file);
    BuildKeyTable();
  }

  // What the editor does when it opens a file of the extension: the
  // FileRecord's profile fields from the extension's tag-11 record.
  void BuildFileRecord(const std::string& name, FileRecord* f) {
    const kpro::Bytes& b = loaded_.bytes();
    kpro::NameTable names;
    std::string error;
    ASSERT_NE(loaded_.NameTable(), nullptr);
    ASSERT_TRUE(kpro::DecodeNameTable(b, *loaded_.NameTable(), &names, &error));
    const kpro::Record* record = nullptr;
    for (const kpro::NameEntry& n : names.names)
      if (n.name == name) record = loaded_.At(n.position - kformat::kImageBias);
    ASSERT_NE(record, nullptr) << "no extension " << name;
    kpro::ExtensionFields x;
    ASSERT_TRUE(kpro::DecodeExtension(b, *record, &x, &error));
    uint32_t r = record->offset;
    if (x.firstMenu != 0 && x.firstMenu != kformat::kRemovedList) host_.SetMenu(f, r + x.firstMenu);
    if (x.styleWords != 0) host_.SetStyleWords(f, r + x.styleWords);
    if (x.fieldTemplate != 0) f->fieldTemplate = reinterpret_cast<uint16_t*>(profile_ + r + x.fieldTemplate);
    for (int i = 0; i < 4; ++i) f->margins[i] = x.margins[i];
    f->saveFlags = static_cast<uint8_t>(x.saveOptions);
    f->indentStep = x.codeIndent;
    // The extension's own keys: the chain from firstKey, each command in the
    // string record after its key record.
    for (uint32_t at = x.firstKey != 0 ? r + x.firstKey : 0, steps = 0; at != 0 && steps < 1000; ++steps) {
      kpro::ExtensionKey k;
      const kpro::Record* key = loaded_.At(at);
      ASSERT_TRUE(key != nullptr && kpro::DecodeExtensionKey(b, *key, &k, &error));
      host_.AddFileKey(f, k.code, kpro::RecordText(b, *loaded_.At(key->end)));
      at = k.link != 0 ? at + k.link : 0;
    }
  }

  // The global key records in file order; a later one for the same key wins.
  // A one-character command is what KEY x = KEYIN c compiles to.
  void BuildKeyTable() {
    for (const kpro::Record& r : loaded_.records()) {
      kpro::KeyRecord k;
      std::string error;
      if (r.tag != kformat::kTagKey || !kpro::DecodeKey(loaded_.bytes(), r, &k, &error)) continue;
      if (k.command.size() == 1)
        host_.SetKeyChar(k.code, k.command[0]);
      else
        host_.SetKeyCommand(k.code, r.offset + kformat::key::kText);
    }
  }

  std::string ResultText() {
    return host_.state()->resultText != nullptr ? host_.state()->resultText : "(none)";
  }

  static inline std::string file_, checkLog_;
  static inline int compileStatus_ = -1, checkStatus_ = -1;
  khost::Host host_;
  uint8_t* profile_ = nullptr;
  kpro::Profile loaded_;
  FileRecord* file = nullptr;
};

TEST_F(EndToEnd, CompiledFileIsValid) {
  EXPECT_EQ(compileStatus_, 0);
  EXPECT_EQ(checkStatus_, 0);
  EXPECT_EQ(checkLog_, "");
}

TEST_F(EndToEnd, FileRecordCarriesTheSectionsSettings) {
  EXPECT_EQ(file->margins[1], 70);
  EXPECT_EQ(file->saveFlags, 0x13);
  EXPECT_EQ(file->indentStep, 4);
  ASSERT_NE(file->fieldTemplate, nullptr);
  const uint16_t expected[] = {0, 0xFFFD, 9, 0xFFFE, 0xFFFF};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), file->fieldTemplate));
}

TEST_F(EndToEnd, KeyCommandsFromCompiledKeyLines) {
  struct Case {
    const char* code;
    const char* command;
  } cases[] = {
      {"319", "ktest rename"},    // F5: the extension's own key
      {"316", "SPLITJOIN LINE"},  // F2: a global key record
      {"273", "KEYIN x"},         // A-W = KEYIN x, stored as the one character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host_.Call(UTIL_KEY_COMMAND, c.code), 1) << c.code;
    EXPECT_EQ(ResultText(), c.command) << c.code;
  }
}

TEST_F(EndToEnd, DiagnosticsListTheCompiledKeys) {
  host_.Call(UTIL_DIAGNOSTICS);
  std::vector<std::string> keyLines;
  for (const std::string& call : host_.calls())
    if (call.find("AddLine(\"  Key F2 ") == 0 || call.find("AddLine(\"  Key A-W ") == 0) keyLines.push_back(call);
  EXPECT_EQ(keyLines, (std::vector<std::string>{
                          "AddLine(\"  Key F2         = SPLITJOIN LINE (Modified)\", 1, 0, 0)",
                          "AddLine(\"  Key A-W        = KEYIN x (Modified)\", 1, 0, 0)",
                      }));
}

TEST_F(EndToEnd, MenuBarFromCompiledMenuLines) {
  ASSERT_EQ(host_.Call(UTIL_MENU_OPEN), 1);
  EXPECT_EQ(host_.ScreenRow(1).substr(0, 15), "  File   Edit  ");
  EXPECT_EQ(host_.ScreenRow(2).substr(1, 9), "  Open   ");
  EXPECT_EQ(host_.ScreenRow(3).substr(1, 9), "  Save As");
  host_.ClearCalls();
  host_.Call(UTIL_MENU_KEY, "336");  // Down: the first item
  host_.Call(UTIL_MENU_KEY, "336");  // Down: Save As
  host_.Call(UTIL_MENU_KEY, "13");   // Enter
  std::vector<std::string> commands;
  for (const std::string& call : host_.calls())
    if (call.find("RunCommand(") == 0) commands.push_back(call);
  EXPECT_EQ(commands, (std::vector<std::string>{"RunCommand(\"SAVEAS\", 1)"}));
  host_.Call(UTIL_MENU_OPEN);
  host_.Call(UTIL_MENU_KEY, "333");  // Right: Edit
  host_.ClearCalls();
  host_.Call(UTIL_MENU_KEY, "13");
  EXPECT_EQ(host_.calls(), (std::vector<std::string>{"RunCommand(\"UNDO\", 1)"}));
}

TEST_F(EndToEnd, ReindentByCompiledStyleWords) {
  EXPECT_EQ(host_.Call(UTIL_REINDENT), 1);
  EXPECT_EQ(host_.Lines(file), (std::vector<std::string>{"f()", "{", "    x;", "}"}));
}

}  // namespace
