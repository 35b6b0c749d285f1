// The ".KDIAG" report, compared as whole texts against a stand-in editor.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hexdiff.h"
#include "host.h"
#include "k2utils.h"
#include "keys.h"
#include "report_lines.h"

namespace {

// Every line gets its own newline, the last one too, so no lines at all and a single empty line
// give different texts.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// "label" blank-padded to 34, a blank, the value.
std::string T(const std::string& label, const std::string& value) {
  // The label may have at most 34 characters: the subtraction is unsigned, and a longer label
  // would ask for an enormous run of blanks and throw.
  return label + std::string(34 - label.size(), ' ') + " " + value;
}
// "label" blank-padded to 35, the number as written.
std::string N(const std::string& label, const std::string& number) {
  // Numbers start in the same column as T's values, behind 35 characters, but with no separate
  // blank; a label over 35 characters would wrap the count in the same way.
  return label + std::string(35 - label.size(), ' ') + number;
}

// The lines of the report from the heading `first` up to (not including)
// the heading `next`, or to the end.
std::vector<std::string> Section(const std::vector<std::string>& report, const std::string& first,
                                 const std::string& next = "") {
  // With no heading `first` both iterators are at the end and the result is empty; with no `next`
  // it runs to the end of the report. The search for `next` starts at `first`, so an earlier match
  // does not count.
  auto from = std::find(report.begin(), report.end(), first);
  auto to = next.empty() ? report.end() : std::find(from, report.end(), next);
  return std::vector<std::string>(from, to);
}

// The AddLine callback carries no context pointer, so Capture reaches its vector through this
// global. It is set only while KeyListing runs; outside it Capture would write through null.
std::vector<std::string>* g_listing = nullptr;
void Capture(const char* text, int32_t, int32_t, int32_t) { g_listing->push_back(text); }

std::vector<std::string> KeyListing(const KeyDefinition* keys, const char* textBase, size_t textSize) {
  std::vector<std::string> lines;
  g_listing = &lines;
  ListKeyDefinitions(keys, Capture, textBase, textSize);
  g_listing = nullptr;
  return lines;
}

// An editor with every field of the report set to something recognisable.
class FullEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    EditorState* s = h.state();
    s->exePath = h.Keep("C:\\K");
    std::snprintf(s->exeName, sizeof s->exeName, "K.EXE");
    std::snprintf(s->exeDate, sizeof s->exeDate, "11.03.2001");
    h.SetEnv("PATH", "C:\\OS2;C:\\K");
    s->profileName = h.Keep("C:\\K\\K.PRO");
    std::snprintf(s->rexxDll, sizeof s->rexxDll, "REXX");
    std::snprintf(s->kpath, sizeof s->kpath, "C:\\K\\MACROS");
    s->currentDirectory = h.Keep("D:\\WORK");
    std::snprintf(s->helpFile, sizeof s->helpFile, "K.HLP");
    s->openFilePaths = h.Keep("INCLUDE;LIB");
    s->beepSynonym = h.Keep("bp");
    s->editSynonym = h.Keep("e");
    s->errorParseSynonym = h.Keep("ep");
    s->exitSynonym = h.Keep("x");
    s->lineInsertedSynonym = h.Keep("li");
    s->loadSynonym = h.Keep("ld");
    s->newFileSynonym = h.Keep("nf");
    s->quitSynonym = h.Keep("q");
    s->saveSynonym = h.Keep("s");
    s->startupSynonym = h.Keep("st");
    static const char kBrackets[] = "(\0)\0[\0]\0";
    s->brackets = h.Keep(std::string_view(kBrackets, sizeof kBrackets));
    h.findString = "needle";
    h.findOptions = " /C";
    s->escapeChar = '^';
    s->linendChar = '#';
    s->nullChar = '.';
    s->bookmarkCount = 3;
    s->autoBookmarkCount = 12;
    s->autoBookmarkThreshold = 1500;
    s->cmdWindowSize = 10;
    s->cmdWindowWidth = 80;
    s->screenRows = 50;
    s->screenColumns = 132;
    s->maxLineLength = 1000;
    s->settings = SETTING_INSERT | SETTING_STATUS_OFF | SETTING_CMDLINE_BOTTOM;
    s->commandStackMemory = 512;
    s->memoryCounter = 20000;

    h.SetKeyCommand(KeyNameToCode("F1"), 5);

    work[0].size = 8192;
    work[0].next = &work[1];
    work[1].size = 4096;
    work[2].size = 2048;
    s->workBlocks = &work[0];
    s->workCurrent = &work[2];
    workFree = 3000;
    s->workFree = &workFree;

    a = h.AddFile("a.c", {"int main()", "{", "}"});
    fileBlocks[0] = {&fileBlocks[1], 4096};
    fileBlocks[1] = {nullptr, 1024};
    a->memoryBlocks = &fileBlocks[0];
    undo[0].count = 10;
    undo[0].elementSize = 16;
    undo[0].next = &undo[1];
    undo[1].count = 2;
    undo[1].elementSize = 8;
    a->undoBlocks = &undo[0];
    scratch.count = 4;
    scratch.elementSize = 32;
    a->scratchBlocks = &scratch;
    scratchFree = 100;
    a->scratchFree = &scratchFree;
    a->saveFlags = 0x13;
    a->margins[0] = 1;
    a->margins[1] = 79;
    a->margins[2] = 5;
    a->margins[3] = -1;
    a->apiPath = 7;
    h.apiPaths[7] = "C:\\TOOLKIT\\API";
    a->commentPrefix = h.Keep("/*");
    a->commentSuffix = h.Keep("*/");
    a->quickComment = h.Keep("//");
    a->viewFlags = 0x20 | 0x40 | 0x1;
    a->editFlags = 0x1;
    a->stateFlags = FILE_HIDDEN;
    a->syntaxFlags = 0x20;

    b = h.AddFile("b.txt", {"x"});  // every optional field of the file left out
    LoadProfile({0, 0xFFFE, 9, 1, 0xFFFF, 0}, {});

    // The editor allocates while it opens the report file; the report shows
    // the counter as it was before.
    h.onCommand = [this](std::string_view command) {
      if (command == "EDIT .KDIAG") h.state()->memoryCounter += 5000;
    };
  }

  // The loaded profile: a command text at offset 5 (command texts count from
  // its first content byte), then the field templates of a and b, which lie
  // in the profile as the editor finds them there; an empty one is none.
  void LoadProfile(const std::vector<uint16_t>& templateA, const std::vector<uint16_t>& templateB) {
    std::string bytes("KPRO\0save all", 14);
    const size_t atA = bytes.size();
    for (uint16_t v : templateA) bytes += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    const size_t atB = bytes.size();
    for (uint16_t v : templateB) bytes += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    uint8_t* profile = h.LoadProfile(bytes, {100});
    a->fieldTemplate = templateA.empty() ? nullptr : reinterpret_cast<uint16_t*>(profile + atA);
    b->fieldTemplate = templateB.empty() ? nullptr : reinterpret_cast<uint16_t*>(profile + atB);
  }

  // EXPECT is used because ASSERT can only return from a void function. Should the report not be
  // found, the empty vector makes the caller's comparison fail without a null pointer being read.
  // A test may call this repeatedly: each call deletes the old lines and writes anew.
  std::vector<std::string> Run() {
    EXPECT_EQ(h.Call(UTIL_DIAGNOSTICS), 1);
    FileRecord* report = h.FindFile(".KDIAG");
    EXPECT_NE(report, nullptr);
    return report != nullptr ? h.Lines(report) : std::vector<std::string>();
  }

  khost::Host h;
  FileRecord* a = nullptr;
  FileRecord* b = nullptr;
  WorkBlock work[3] = {};
  int32_t workFree = 0;
  FileMemoryBlock fileBlocks[2] = {};
  StackBlock undo[2] = {};
  StackBlock scratch = {};
  int32_t scratchFree = 0;
};

TEST_F(FullEnvironment, WholeReport) {
  h.SetBlockMark(a, 1, 2, 3, 7);
  const std::vector<std::string> report = Run();

  std::vector<std::string> e = {
      "Edit Environment",
      "",
      T("  Editor version:", "2.01.1"),
      T("  Operating System:", "TestOS version 1.0"),
      T("  EXE path:", "C:\\K"),
      T("  EXE name:", "K.EXE"),
      T("  EXE date:", "11.03.2001"),
      T("  PATH:", "C:\\OS2;C:\\K"),
      T("  Profile name:", "C:\\K\\K.PRO"),
      T("  ZADORO.DLL date:", report::BuildStamp()),
      T("  Rexx DLL name:", "REXX"),
      T("  KPATH:", "C:\\K\\MACROS"),
      T("  Current directory:", "D:\\WORK"),
      T("  Help file:", "K.HLP"),
      T("  OpenFile paths:", "INCLUDE;LIB"),
      T("  Beep synonym:", "bp"),
      T("  Edit synonym:", "e"),
      T("  Error parsing synonym:", "ep"),
      T("  Quit synonym:", "q"),
      T("  Save synonym:", "s"),
      T("  Bracket strings:", "(,);[,];"),
      T("  Find string:", "needle /C"),
      T("  Escape character:", "^"),
      T("  Linend character:", "#"),
      T("  Null character:", "."),
      N("  Number of Bookmarks:", "3"),
      N("  Number of Automatic Bookmarks:", "12"),
      N("  Automatic Bookmark Threshold:", "1,500"),
      N("  Command window size:", "10"),
      N("  Command window width:", "80"),
      T("  Screen dimensions:", "50 rows x 132 columns"),
      N("  Maximum line length:", "1,000"),
      T("  Command Line Location:", "BOTTOM"),
      T("  EA Setting:", "ON"),
      T("  Insert Mode Setting:", "ON"),
      T("  Linend Setting:", "ON"),
      T("  MsgMode Setting:", "ON"),
      T("  Status Line Setting:", "OFF"),
      T("  Beep Synonym:", "bp"),
      T("  Edit Synonym:", "e"),
      T("  Error_parse Synonym:", "ep"),
      T("  Exit Synonym:", "x"),
      T("  Line Inserted Synonym:", "li"),
      T("  Load Synonym:", "ld"),
      T("  New File Synonym:", "nf"),
      T("  Quit Synonym:", "q"),
      T("  Save Synonym:", "s"),
      T("  Startup Synonym:", "st"),
  };
  for (const std::string& line : KeyListing(h.keys(), reinterpret_cast<const char*>(h.profile()), h.state()->profileBlocks->size)) {
    e.push_back(line);
  }
  e.insert(e.end(), {"", "", "Files In Ring", ""});

  // The report file itself comes first: it is current.  Its line array grows
  // with every line added, sentinels included.
  e.insert(e.end(), {"  Filename:  .KDIAG", T("    API path:", ""), T("    Comment prefix:", ""),
                     T("    Comment suffix:", ""), T("    Quick comment:", ""),
                     T("    Blanks at EOL Setting:", "OFF"), T("    Browse Setting:", "OFF"),
                     T("    File Visibility:", "ON"), T("    Hex Setting:", "OFF"),
                     T("    Shadow Setting:", "ON"), T("    Span Setting:", "OFF"),
                     T("    Syntax Setting:", "ON"), T("    Vertical Shadow Setting:", "ON"),
                     T("    Wrap Setting:", "ON"), T("    Margins:", "0 0 0 0"),
                     T("    Default Save Options:", "")});
  // The figures are taken before their lines go in.
  const int kdiagSlots = static_cast<int>(e.size()) + 2;
  e.push_back(N("    Base file memory:", "1,296"));
  const int kdiagLines = kdiagSlots * 32 + 64;
  e.insert(e.end(), {N("    Line pointer memory:", report::GroupedNumber(kdiagLines)),
                     N("    Scratch memory (unused):", "0 (0)"), N("    Undo stack memory:", "0"),
                     N("    Total allocated memory:", report::GroupedNumber(1296 + kdiagLines))});

  e.insert(e.end(),
           {"  Filename:  a.c", T("    API path:", "C:\\TOOLKIT\\API"), T("    Comment prefix:", "/*"),
            T("    Comment suffix:", "*/"), T("    Quick comment:", "//"),
            T("    Blanks at EOL Setting:", "ON"), T("    Browse Setting:", "ON"),
            T("    File Visibility:", "OFF"), T("    Hex Setting:", "ON"), T("    Shadow Setting:", "ON"),
            T("    Span Setting:", "OFF"), T("    Syntax Setting:", "OFF"),
            T("    Vertical Shadow Setting:", "OFF"), T("    Wrap Setting:", "ON"),
            T("    Margins:", "1 79 5 -1"), T("    Field Template:", "1 P 10 U "),
            T("    Default Save Options:", "/CRLF /NOEA "),
            // 1296 + (4096 + 200) + (1024 + 200)
            N("    Base file memory:", "6,816"),
            // 5 slots (3 lines, 2 sentinels)
            N("    Line pointer memory:", "224"),
            // 4 * 32 + 28, and the unused count
            N("    Scratch memory (unused):", "156 (100)"),
            // (10 * 16 + 28) + (2 * 8 + 28)
            N("    Undo stack memory:", "232"), N("    Total allocated memory:", "7,428")});

  e.insert(e.end(),
           {"  Filename:  b.txt", T("    API path:", ""), T("    Comment prefix:", ""),
            T("    Comment suffix:", ""), T("    Quick comment:", ""),
            T("    Blanks at EOL Setting:", "OFF"), T("    Browse Setting:", "OFF"),
            T("    File Visibility:", "ON"), T("    Hex Setting:", "OFF"), T("    Shadow Setting:", "ON"),
            T("    Span Setting:", "OFF"), T("    Syntax Setting:", "ON"),
            T("    Vertical Shadow Setting:", "ON"), T("    Wrap Setting:", "ON"),
            T("    Margins:", "0 0 0 0"), T("    Default Save Options:", ""),
            N("    Base file memory:", "1,296"), N("    Line pointer memory:", "160"),
            N("    Scratch memory (unused):", "0 (0)"), N("    Undo stack memory:", "0"),
            N("    Total allocated memory:", "1,456")});

  e.insert(e.end(), {"", "Marked Text", "",
                     "  Filename:                        a.c",
                     "  First marked line:               1",
                     "  Number of lines marked:          2",
                     "  Mark Type:                       Block",
                     "  Marked columns:                  3 7"});

  // Files 7,428 + 1,456 (not .KDIAG); work 8192 + 4096 + 2048; profile
  // (26 + 200) + (100 + 200); misc 1000 * 3 + 6; the counter before EDIT.
  e.insert(e.end(), {"", "Allocated Memory", "",
                     N("  Total file memory (excl .KDIAG):", "8,884"),
                     N("  Global work memory (unused):", "14,336 (3,000)"),
                     N("  User profile memory:", "526"),
                     N("  Command Stack memory:", "512"),
                     N("  Miscellaneous memory:", "3,006"),
                     N("  Internal memory counter:", "20,000"),
                     N("  Memory unaccounted for:", "-7,264")});

  EXPECT_TRUE(testsupport::BytesEqual(Joined(e), Joined(report)));
  // The key listing resolves profile texts against the first content byte.
  EXPECT_NE(std::find(report.begin(), report.end(), "  Key F1         = save all (Modified)"),
            report.end());

  // The editor is asked for the file first and to finish last.
  const std::vector<std::string> calls = h.Calls({"AddLine", "GetOsVersion", "GetEnv",
                                                  "GetFindString", "AppendFindOptions", "GetApiPath"});
  EXPECT_EQ(calls, (std::vector<std::string>{"RunCommand(\"EDIT .KDIAG\", 1)",
                                             "RunCommand(\"DELETE *\", 1)", "FinishReport(1, 1)",
                                             "RunCommand(\"ALT 0 0\", 1)"}));
  for (const std::string& call : h.calls()) {
    if (call.rfind("AddLine(", 0) == 0) {
      ASSERT_EQ(call.substr(call.size() - 10), ", 1, 0, 0)") << call;
    }
  }
}

TEST_F(FullEnvironment, MarkedText) {
  const struct {
    const char* name;
    bool marked;
    int firstColumn;
    std::vector<std::string> lines;
  } kCases[] = {
      {"nothing marked", false, 0, {"", "Marked Text", "", "  No file is marked"}},
      {"line mark", true, 0,
       {"", "Marked Text", "", "  Filename:                        b.txt",
        "  First marked line:               1", "  Number of lines marked:          1",
        "  Mark Type:                       Line"}},
      {"block mark", true, 4,
       {"", "Marked Text", "", "  Filename:                        b.txt",
        "  First marked line:               1", "  Number of lines marked:          1",
        "  Mark Type:                       Block", "  Marked columns:                  4 9"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases share one host, so a mark left by an earlier one has to go.
    h.state()->markFile = nullptr;
    if (c.marked) h.SetBlockMark(b, 1, 1, c.firstColumn, 9);
    std::vector<std::string> section = Section(Run(), "Marked Text", "Allocated Memory");
    // Section begins at the heading, so the empty line before it is put back by hand to match the
    // expected lists.
    section.insert(section.begin(), "");
    section.pop_back();  // the empty line that opens the next section
    EXPECT_TRUE(testsupport::BytesEqual(Joined(c.lines), Joined(section)));
  }
}

// Optional lines of the first section disappear with their fields; values
// that are none print as empty texts.
TEST(Diagnostics, BareEnvironment) {
  // A bare host is used, not the fixture, so the optional pointers are left unset and the Rexx,
  // OpenFile, bracket and synonym lines drop out.
  khost::Host h;
  h.AddFile("only.c", {});
  h.state()->maxLineLength = 250;
  const std::vector<std::string> report = h.Call(UTIL_DIAGNOSTICS) == 1
                                              ? h.Lines(h.FindFile(".KDIAG"))
                                              : std::vector<std::string>();
  const std::vector<std::string> expected = {
      "Edit Environment",
      "",
      T("  Editor version:", "2.01.1"),
      T("  Operating System:", "TestOS version 1.0"),
      T("  EXE path:", ""),
      T("  EXE name:", ""),
      T("  EXE date:", ""),
      T("  PATH:", ""),
      T("  Profile name:", ""),
      T("  ZADORO.DLL date:", report::BuildStamp()),
      T("  KPATH:", ""),
      T("  Current directory:", ""),
      T("  Help file:", ""),
      T("  Find string:", ""),
      T("  Escape character:", ""),
      T("  Linend character:", ""),
      T("  Null character:", ""),
      N("  Number of Bookmarks:", "0"),
      N("  Number of Automatic Bookmarks:", "0"),
      N("  Automatic Bookmark Threshold:", "0"),
      N("  Command window size:", "0"),
      N("  Command window width:", "0"),
      T("  Screen dimensions:", "25 rows x 80 columns"),
      N("  Maximum line length:", "250"),
      T("  Command Line Location:", "TOP"),
      T("  EA Setting:", "ON"),
      T("  Insert Mode Setting:", "OFF"),
      T("  Linend Setting:", "ON"),
      T("  MsgMode Setting:", "ON"),
      T("  Status Line Setting:", "ON"),
      "",
      "Key Definitions",
  };
  // Section stops before "Key Definitions", so the heading is added back; a report with anything
  // extra between the settings and the heading would differ.
  EXPECT_TRUE(testsupport::BytesEqual(Joined(expected), Joined(Section(report, "Edit Environment",
                                                                       "Key Definitions")) +
                                                            "Key Definitions\n"));
  // No profile: nothing counts as profile memory.
  const std::vector<std::string> memory = Section(report, "Allocated Memory");
  // Heading, empty line and seven figures make 9; the ASSERT guards the fixed indexes used next.
  ASSERT_EQ(memory.size(), 9u);
  EXPECT_EQ(memory[3], N("  Global work memory (unused):", "0 (0)"));
  EXPECT_EQ(memory[4], N("  User profile memory:", "0"));
  EXPECT_EQ(memory[6], N("  Miscellaneous memory:", "756"));
}

// All six bits clear, then all six set, so each word is seen in both states. Location and insert
// are plain bits; the other four are inverted.
TEST_F(FullEnvironment, SettingsWords) {
  const struct {
    uint32_t settings;
    const char* location;
    const char* ea;
    const char* insert;
    const char* linend;
    const char* msgMode;
    const char* status;
  } kCases[] = {
      {0, "TOP", "ON", "OFF", "ON", "ON", "ON"},
      {SETTING_CMDLINE_BOTTOM | SETTING_EA_OFF | SETTING_INSERT | SETTING_LINEND_OFF |
           SETTING_MESSAGES_OFF | SETTING_STATUS_OFF,
       "BOTTOM", "OFF", "ON", "OFF", "OFF", "OFF"},
  };
  for (const auto& c : kCases) {
    h.state()->settings = c.settings;
    const std::vector<std::string> report = Run();
    const std::vector<std::string> expected = {
        T("  Command Line Location:", c.location), T("  EA Setting:", c.ea),
        T("  Insert Mode Setting:", c.insert),     T("  Linend Setting:", c.linend),
        T("  MsgMode Setting:", c.msgMode),        T("  Status Line Setting:", c.status)};
    auto at = std::find(report.begin(), report.end(), expected[0]);
    ASSERT_NE(at, report.end()) << c.settings;
    EXPECT_EQ(std::vector<std::string>(at, at + 6), expected) << c.settings;
    EXPECT_EQ(h.state()->settings, c.settings) << "the report leaves the settings as they were";
  }
}

// The linend character goes in with linend switched off; the user's setting
// comes back right after that line.
uint32_t g_settingsAtLinendLine = 0;
// Holds the host's own function so that the watcher can pass every line on; a callback that kept
// the lines to itself would leave the report file empty.
AddLineFn g_hostAddLine = nullptr;
void WatchingAddLine(const char* text, int32_t a1, int32_t a2, int32_t a3) {
  // 19 is the length of the label with its two blanks, so padding and value do not matter and "
  // Linend Setting:" does not match.
  if (std::strncmp(text, "  Linend character:", 19) == 0) {
    g_settingsAtLinendLine = khost::Host::Live()->state()->settings;
  }
  g_hostAddLine(text, a1, a2, a3);
}

TEST_F(FullEnvironment, LinendIsOffWhileItsCharacterIsAdded) {
  // Saved before the swap; the other way round the watcher would call itself without end.
  g_hostAddLine = h.params()->AddLine;
  h.params()->AddLine = WatchingAddLine;
  // Starting from 0 the bit must be switched on and off again; starting with it set, it must stay
  // set after the line.
  for (uint32_t settings : {0u, static_cast<uint32_t>(SETTING_LINEND_OFF)}) {
    h.state()->settings = settings;
    // Without the reset a value from the first pass could satisfy the second one even if the line
    // did not come.
    g_settingsAtLinendLine = 0;
    const std::vector<std::string> report = Run();
    EXPECT_EQ(g_settingsAtLinendLine, settings | SETTING_LINEND_OFF);
    EXPECT_EQ(h.state()->settings, settings);
    EXPECT_NE(std::find(report.begin(), report.end(),
                        T("  Linend Setting:", settings ? "OFF" : "ON")),
              report.end());
  }
}

TEST_F(FullEnvironment, PerFileValues) {
  const struct {
    uint8_t saveFlags;
    std::vector<uint16_t> fieldTemplate;  // empty: none
    const char* saveOptions;
    const char* templateText;  // nullptr: no line
  } kCases[] = {
      {0x00, {}, "", nullptr},
      {0x01, {0xFFFF}, "/CR ", ""},
      {0x02, {4, 0xFFFE, 0xFFFF}, "/LF ", "5 P "},
      {0x03, {0, 0xFFFE, 9, 1, 0xFFFF}, "/CRLF ", "1 P 10 U "},
      {0x21, {}, "/CRCRLF ", nullptr},
      {0x1C, {}, "/NOEA /T /NOTABS ", nullptr},
      {0x3F, {}, "/CRCRLF /NOEA /T /NOTABS ", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.saveOptions);
    b->saveFlags = c.saveFlags;
    LoadProfile({}, c.fieldTemplate);
    const std::vector<std::string> file = Section(Run(), "  Filename:  b.txt", "");
    ASSERT_GE(file.size(), 18u);
    std::vector<std::string> expected = {T("    Margins:", "0 0 0 0")};
    if (c.templateText != nullptr) expected.push_back(T("    Field Template:", c.templateText));
    expected.push_back(T("    Default Save Options:", c.saveOptions));
    EXPECT_EQ(std::vector<std::string>(file.begin() + 14, file.begin() + 14 + expected.size()),
              expected);
  }
}

// Texts that outgrow their buffers or the line: no overrun, the line is cut.
void FullApiPath(uint32_t, char* buffer) { std::memset(buffer, 'p', 200); }  // no NUL at all

// The limit is 199 characters. A label column takes 35, which leaves 164 for the value; "
// Filename:  " takes 13 and leaves 186.
TEST_F(FullEnvironment, LongTextsAreCutAtTheLineLimit) {
  std::string brackets;
  for (int i = 0; i < 100; ++i) brackets += std::string(1, "<>"[i % 2]) + '\0';
  h.state()->brackets = h.Keep(brackets + '\0');
  h.findString = std::string(150, 'f');
  // 150 + 60 characters fit the find buffer, which allows 100 for options, so the cut at 164 comes
  // from the line limit alone.
  h.findOptions = std::string(60, 'o');
  // The text then ends only through the byte that OneFile keeps beyond the 200.
  h.params()->GetApiPath = FullApiPath;
  h.state()->currentDirectory = h.Keep(std::string(400, 'd'));
  a->fileName = h.Keep(std::string(300, 'n'));

  const std::vector<std::string> report = Run();
  std::string bracketValue;
  for (int i = 0; i < 100; ++i) bracketValue += std::string(1, "<>"[i % 2]) + (i % 2 ? ";" : ",");
  const std::vector<std::string> expected = {
      T("  Bracket strings:", bracketValue.substr(0, 164)),
      T("  Find string:", std::string(150, 'f') + std::string(14, 'o')),
      T("  Current directory:", std::string(164, 'd')),
      T("    API path:", std::string(164, 'p')),
      "  Filename:  " + std::string(186, 'n'),
  };
  for (const std::string& line : expected) {
    // Checks the expected texts themselves, so an error in their counts is told apart from one in
    // the report.
    EXPECT_EQ(line.size(), 199u);
    EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line.substr(0, 40);
  }
}

// One NUL is a list with no strings: the loop in Brackets ends at once and the label stays. A null
// pointer, tried second, drops the line.
TEST_F(FullEnvironment, EmptyBracketListKeepsItsLine) {
  h.state()->brackets = h.Keep(std::string(1, '\0'));
  std::vector<std::string> report = Run();
  EXPECT_NE(std::find(report.begin(), report.end(), T("  Bracket strings:", "")), report.end());
  h.state()->brackets = nullptr;
  report = Run();
  EXPECT_EQ(std::find_if(report.begin(), report.end(),
                         [](const std::string& line) { return line.rfind("  Bracket", 0) == 0; }),
            report.end());
}

// The report file alone in the ring: listed once, and counted nowhere.
TEST(Diagnostics, RingOfOneFile) {
  // No file is added, so .KDIAG, opened by the report itself, is the only one and the walk must
  // end after a single pass.
  khost::Host h;
  ASSERT_EQ(h.Call(UTIL_DIAGNOSTICS), 1);
  const std::vector<std::string> report = h.Lines(h.FindFile(".KDIAG"));
  const std::vector<std::string> ring = Section(report, "Files In Ring", "Marked Text");
  EXPECT_EQ(std::count_if(ring.begin(), ring.end(),
                          [](const std::string& line) { return line.rfind("  Filename:", 0) == 0; }),
            1);
  EXPECT_EQ(ring[2], "  Filename:  .KDIAG");
  // The .KDIAG total is printed in the ring but does not enter this sum, which therefore is 0.
  EXPECT_NE(std::find(report.begin(), report.end(), N("  Total file memory (excl .KDIAG):", "0")),
            report.end());
}

}  // namespace
