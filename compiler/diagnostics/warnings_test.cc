// Warnings (-W) and hints: one table per warning class with the exact
// text; every case also checks that -W changes nothing else (K.PRO, the
// exit status and the other messages are those of a plain run).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compile_fixture.h"
#include "compiler.h"
#include "driver.h"
#include "hexdiff.h"
#include "message_sink.h"
#include "reference.h"
#include "section_lists.h"
#include "warnings.h"

namespace {

using testing_kprofile::Compile;
using testing_kprofile::CompileFlags;
using testing_kprofile::CompileResult;
using testing_kprofile::LineMessages;

// Tells a -W line from any other message. The kind must open the line or follow a ": ", which is
// how it stands after a FILE:LINE or FILE:LINE:COL prefix: in "in0.def:2:23: warning: ..." the
// word is found at 14 and the two characters at 12 are ": ". A message that merely has the word in
// the middle of a sentence is left alone.
bool IsWarningLine(const std::string& line) {
  for (const char* kind : {"warning: ", "hint: "}) {
    size_t at = line.find(kind);
    // The test for 0 has to come first: with no prefix there is nothing before the word to
    // compare, and at - 2 would wrap around.
    if (at == 0 || (at != std::string::npos && line.compare(at - 2, 2, ": ") == 0)) return true;
  }
  return false;
}

// Drops the warning and hint lines and keeps the rest in order, so that what remains can be
// compared with the messages of a plain run. getline strips the line ends, so each kept line gets
// its own back.
std::string WithoutWarnings(const std::string& messages) {
  std::istringstream in(messages);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (!IsWarningLine(line)) kept += line + "\n";
  }
  return kept;
}

// The line messages of a -W compilation of the profiles, after checking
// that without -W the run is the same but for the warning and hint lines.
std::string Warned(const std::vector<std::string>& profiles) {
  // Every expectation in the tables goes through these two runs, so a warning that disturbed the
  // compiler would fail here even where its text is right. The checks are EXPECT and not ASSERT:
  // the function returns a value, and the caller still gets to compare the text after a mismatch.
  CompileResult plain = Compile(profiles);
  CompileResult warned = Compile(profiles, CompileFlags{.warnings = true});
  EXPECT_TRUE(testsupport::BytesEqual(plain.output, warned.output));
  EXPECT_EQ(plain.status, warned.status);
  // Only the -W side is filtered. A plain run that printed a warning or hint would therefore fail
  // this comparison as well.
  EXPECT_EQ(WithoutWarnings(warned.messages), plain.messages);
  return LineMessages(warned.messages);
}
// One profile is compiled as a single input file, which the messages call in0.def. The vector form
// is for tests where something carries over to a second file, in1.def.
std::string Warned(const std::string& profile) { return Warned(std::vector<std::string>{profile}); }

// A row of a table. An empty `messages` is an expectation too: the profile must compile with no
// line message at all, neither warning nor error.
struct Case {
  const char* profile;
  const char* messages;  // line messages with -W
};

// The trace adds the profile to each failure, including those raised inside Warned, where the row
// could not be told otherwise.
void RunTable(const std::vector<Case>& cases) {
  for (const Case& t : cases) {
    SCOPED_TRACE(t.profile);
    EXPECT_EQ(Warned(t.profile), t.messages);
  }
}

// A switch is compared with one word only, and the message names that word first. INSERT is
// compared with ON, so OM ends up as OFF; STATUS is compared with OFF, so "of" ends up as ON. Case
// does not matter, but blanks do: "ON " is not ON. "OFF " for INSERT stays silent in the last row,
// because the outcome is the one the profile asks for.
TEST(Warnings, SwitchValues) {
  RunTable({
      {"INSERT = OM\n",
       "warning: INSERT = OM is neither ON nor OFF: any value but ON clears the switch, so the editor takes it as "
       "OFF\n"},
      {"STATUS = of\n",
       "warning: STATUS = of is neither OFF nor ON: any value but OFF clears the switch, so the editor takes it as "
       "ON\n"},
      {"EXTENSION = C\nWRAP = 0FF\n",
       "warning: WRAP = 0FF is neither OFF nor ON: any value but OFF clears the switch, so the editor takes it as "
       "ON\n"},
      {"INSERT = YES\n",
       "warning: INSERT = YES is neither ON nor OFF: any value but ON clears the switch, so the editor takes it as "
       "OFF\n"},
      {"INSERT = ''\n",
       "warning: INSERT = \"\" is neither ON nor OFF: any value but ON clears the switch, so the editor takes it as "
       "OFF\n"},
      {"EXTENSION = C\nHIGHLIGHT_QUOTES = ON\n",
       "warning: HIGHLIGHT_QUOTES = ON is neither FALSE nor TRUE: any value but FALSE clears the switch, so the "
       "editor takes it as TRUE\n"},
      // Trailing blanks stay in a value without a comment.
      {"INSERT = ON \n",
       "warning: INSERT = \"ON \" ends in blanks, so it is not ON: the editor takes it as OFF\n"},
      {"CMDLINE = 'BOTTOM  '\n",
       "warning: CMDLINE = \"BOTTOM  \" ends in blanks, so it is not BOTTOM: the switch is cleared\n"},
      {"CMDLINE = BOTOM\n",
       "warning: CMDLINE = BOTOM is not BOTTOM: the switch is cleared as for any other value (did you mean "
       "BOTTOM?)\n"},
      // What the profile means, and the other words of switches without a pair.
      {"INSERT = on\nSTATUS = ON\nINSERT = OFF \nINSERT = ON /* on */\nCMDLINE = TOP\nDEFAULT_NEWLINE = CRLF\n"
       "EXTENSION = C\nKEYWORD_CASE = ANY\nFUNCTION_HEADER = FALSE\nSPLIT_ALIGN_PAREN = OFF\n",
       ""},
  });
}

// The text shows what is stored, so each row fixes a reading rule: leading digits count (2x gives
// 2), no digits give 0, and a number too large gives 2147483647. The lower limit depends on the
// setting: -2 is too small for CODE_INDENT, while UNDO_LIMIT accepts -1. A number against the '='
// is lost for CMD_WINDOWSIZE but not for AUTOSAVE, which is why "AUTOSAVE =5" sits in the silent
// row.
TEST(Warnings, Numbers) {
  RunTable({
      {"CMD_WINDOWSIZE=12\n",
       "warning: the number 12 stands against the '=' and is not read, so the line is dropped (write "
       "CMD_WINDOWSIZE = 12)\n"},
      {"CMD_WINDOWSIZE =12 40\n",
       "warning: the number 12 stands against the '=' and is not read: 40 is read instead\n"},
      {"CMD_WINDOWSIZE = twelve\n", "warning: CMD_WINDOWSIZE = twelve is not a number: 0 is stored\n"},
      {"FN_COMPLETION = 2x\n", "warning: FN_COMPLETION = 2x is not a number: 2 is stored\n"},
      {"CMD_WINDOWWIDTH = '60'\n", "warning: CMD_WINDOWWIDTH = '60' is not a number: 0 is stored\n"},
      {"BOOKMARKS = 99999999999\n", "warning: BOOKMARKS = 99999999999 is out of range: 2147483647 is stored\n"},
      {"CMD_WINDOWSIZE = -3\n",
       "warning: CMD_WINDOWSIZE = -3 is out of range: the smallest sensible value is 0\n"},
      {"CURSOR_INSERT = 3\n",
       "warning: CURSOR_INSERT takes SMALL, MEDIUM or LARGE, not 3: the line is dropped\n"},
      {"CURSOR_REPLACE=LARGE\n",
       "warning: the size LARGE stands against the '=' and is not read, so the line is dropped (write "
       "CURSOR_REPLACE = LARGE)\n"},
      {"BIG_CURSOR = YES\n", "warning: BIG_CURSOR takes ON or OFF, not YES: the line is dropped\n"},
      {"SMALL_CURSOR = ON \n", "warning: SMALL_CURSOR takes ON or OFF, not \"ON \": the line is dropped\n"},
      {"ESCAPE_CHAR = ab\n", "warning: ESCAPE_CHAR takes one character: of AB only A is stored\n"},
      {"NULL_CHAR = x\n", "warning: the value is upper-cased: NULL_CHAR stores X, not x\n"},
      {"EXTENSION = C\nAUTOSAVE = fifty\n", "warning: AUTOSAVE = fifty is not a number: 0 is stored\n"},
      {"EXTENSION = C\nCODE_INDENT = 4 blanks\n", "warning: CODE_INDENT = 4 blanks is not a number: 4 is stored\n"},
      {"EXTENSION = C\nCODE_INDENT = -2\n",
       "warning: CODE_INDENT = -2 is out of range: the smallest sensible value is 0\n"},
      {"EXTENSION = C\nUNDO_LIMIT = -5\n",
       "warning: UNDO_LIMIT = -5 is out of range: the smallest sensible value is -1\n"},
      {"AUTO_BOOKMARKS = 5, ten\n", "warning: AUTO_BOOKMARKS = ten is not a number: 0 is stored\n"},
      {"CMD_WINDOWSIZE = 12,40\nBOOKMARKS = 10\nCURSOR_INSERT = large\nESCAPE_CHAR = ~\nAUTO_BOOKMARKS = 5 20\n"
       "EXTENSION = C\nAUTOSAVE =5\nUNDO_LIMIT = -1\nCODE_INDENT = +3\n",
       ""},
  });
}

// A dropped line gets either the compiler's message or this warning, not both. HIGHLIGHT_KEYWORD
// shows it in one profile: before the first EXTENSION it is rejected with a message, and after it
// the same text is dropped silently and warned about. The TABS lines give a section something to
// set, so that the warning about empty sections does not join in.
TEST(Warnings, LinesDroppedWithoutAMessage) {
  RunTable({
      {"INSERT =\n", "warning: the line is dropped without a message: no value follows the '='\n"},
      {"CMD_WINDOWSIZE =\n", "warning: the line is dropped without a message: no value follows the '='\n"},
      {"INSERT\n", "warning: the line is dropped without a message: INSERT has no \"= value\"\n"},
      {"EXTENSION = C\nTABS = 8\nHELPFILE =   \n", "warning: the line is dropped without a message: no value follows the '='\n"},
      {"STRING\n",
       "warning: the line is dropped without a message: STRING needs a string keyword name and a value\n"},
      {"EXTENSION = C\nTABS = 8\nEXPAND_REPLACE =\n",
       "warning: the line is dropped without a message: no value follows the '='\n"},
      {"HIGHLIGHT_KEYWORD\nEXTENSION = C\nTABS = 8\nHIGHLIGHT_KEYWORD\n",
       "File extension-specific highlight keyword definition line found before extension\n"
       "warning: the line is dropped without a message: HIGHLIGHT_KEYWORD has no \"= value\"\n"},
      // Lines with a message of their own, comments and blank lines get no warning.
      {"INSERT ON\nFOO\n* INSERT\n   \n= x\n",
       "Invalid format for insert definition line\nUnrecognised keyword FOO\n"},
  });
}

TEST(Warnings, CommentStarts) {
  RunTable({
      {"EXTENSION = C\nCOMMENT_PREFIX = /*\nCOMMENT_SUFFIX = */\n",
       "warning: the \"/*\" starts a comment, so COMMENT_PREFIX has no value and the line is dropped (only double "
       "quotes keep a \"/*\": write \"/*\")\n"},
      {"KEY F1 = /* help */\n",
       "warning: the \"/*\" starts a comment, so KEY has no value (only double quotes keep a \"/*\": write "
       "\"/*\")\n"},
      {"FILE_PATTERN = src/*.c\nTABS = 4\n",
       "warning: the \"/*\" in src/*.c starts a comment: the line is cut before it (only double quotes keep a "
       "\"/*\")\n"},
      {"EXTENSION = C\nQUICK_COMMENT = '/*'\n",
       "warning: the \"/*\" in '/*' starts a comment: the line is cut before it (only double quotes keep a \"/*\"; "
       "single quotes do not)\n"},
      {"EXTENSION = C\nCOMMENT_PREFIX = \"/*\"\nCOMMENT_SUFFIX = */ /* the end of a comment */\n"
       "INSERT = ON/* on */\n/* a comment */\nTABS = 4 /*x*/\n",
       ""},
  });
}

// The first blank after the '=' is the usual separator and is not counted: five blanks give "4
// leading blanks". Counting follows tab expansion: the '=' of the STRING row is in column 21, the
// tab fills columns 22 to 24, and two of those three blanks are reported. The suggested quotes are
// single unless the value holds one itself, as it's does. Switch values such as INSERT are exempt.
TEST(Warnings, LeadingBlanks) {
  RunTable({
      {"EXTENSION = C\nEXPAND_KEYWORD = if\nEXPAND_REPLACE =     \\c\n",
       "warning: 4 leading blanks are dropped from the value: quote it to keep them (EXPAND_REPLACE = '    \\c')\n"},
      {"EXTENSION = C\nSTATUSTEXT =  it's\n",
       "warning: 1 leading blank is dropped from the value: quote it to keep them (STATUSTEXT = \" it's\")\n"},
      {"STRING SHELL_PROMPT =\t$ \n",
       "warning: 2 leading blanks are dropped from the value: quote it to keep them (STRING SHELL_PROMPT = '  $')\n"},
      {"EXTENSION = C\nEXPAND_KEYWORD = if\nEXPAND_REPLACE = '    \\c'\nEXPAND_REPLACE = }\nEXPAND_REPLACE =x\n"
       "PFLINE = F1=Help\nINSERT =    ON\n",
       ""},
  });
}

// Two texts for two situations: c3 bc is a valid UTF-8 sequence for one character, whereas c0
// can't occur in UTF-8, so only its being outside ASCII is reported. Bytes in comments are
// ignored, both in a * line and after a value.
TEST(Warnings, BytesOutsideAscii) {
  RunTable({
      {"EXTENSION = C\nMENU = Men\xc3\xbc\n",
       "warning: Men\xc3\xbc is UTF-8 text: the editor shows code page 850, where each character beyond ASCII "
       "becomes two or more other characters\n"},
      {"KEY A-1 = KEYIN \xc0 x\n",
       "warning: \xc0 holds bytes outside ASCII: the editor shows them as code page 850 characters\n"},
      {"* Men\xc3\xbc\nINSERT = ON /* \xc3\xbc */\n", ""},
  });
}

// Definitions are compared within one key map: the global one or that of a section. A third
// definition is reported against the second, not the first, so the remembered place moves on with
// every definition. In the BASE_EXTENSION row only F2 warns and F3 does not: sharing a chain is
// reported once for the section, and the text covers the later keys.
TEST(Warnings, KeysDefinedTwiceOrShared) {
  RunTable({
      {"KEY F1 = HELP\nKEY F2 = SAVE\nKEY F1 = QUIT\n",
       "warning: KEY F1 is defined twice globally (at in0.def:1 and in0.def:3): the later line wins\n"},
      // + and S-= are one key; KEY in the all-extensions section is global.
      {"KEY + = KEYIN +\nEXTENSION = *\nKEY S-= = KEYIN =\n",
       "warning: KEY S-= is defined twice globally (at in0.def:1 and in0.def:3): the later line wins\n"},
      {"EXTENSION = C\nKEY C-K = a\nKEY C-K = b\nKEY C-K = c\n",
       "warning: KEY C-K is defined twice in this section (at in0.def:2 and in0.def:3): the later line wins\n"
       "warning: KEY C-K is defined twice in this section (at in0.def:3 and in0.def:4): the later line wins\n"},
      // Globally and in two sections: three maps, no key given twice in one.
      {"KEY F1 = HELP\nEXTENSION = C\nKEY F1 = x\nEXTENSION = H\nKEY F1 = y\n", ""},
      {"EXTENSION = C H\nKEY F1 = x\nEXTENSION = CPP\nBASE_EXTENSION = C\nKEY F2 = y\nKEY F3 = z\n",
       "warning: KEY F2 goes into the key chain this section shares with C H (copied with their settings): their "
       "files get this key and every later one too\n"},
      // A name defined again leaves its old record behind: nothing else shares the chain.
      {"EXTENSION = C\nKEY F1 = x\nEXTENSION = C\nKEY F2 = y\n", ""},
  });
  // A section continued in the next file is still one section.
  EXPECT_EQ(Warned(std::vector<std::string>{"EXTENSION = C\nKEY F1 = x\n", "KEY F1 = y\n"}),
            "warning: KEY F1 is defined twice in this section (at in0.def:2 and in1.def:1): the later line wins\n");
  // Many keys in one map, and the line numbers the warnings keep for the
  // next warning about a key growing by a digit.
  std::string many = "EXTENSION = C\n";
  for (const char* modifier : {"", "S-", "C-", "A-"}) {
    for (int f = 1; f <= 12; ++f) many += std::string("KEY ") + modifier + "F" + std::to_string(f) + " = x\n";
  }
  many += std::string(50, '\n') + "KEY F1 = b\nKEY F1 = c\nKEY A-F12 = z\n";
  EXPECT_EQ(Warned(many),
            "warning: KEY F1 is defined twice in this section (at in0.def:2 and in0.def:100): the later line wins\n"
            "warning: KEY F1 is defined twice in this section (at in0.def:100 and in0.def:101): the later line wins\n"
            "warning: KEY A-F12 is defined twice in this section (at in0.def:49 and in0.def:102): the later line "
            "wins\n");
}

// One key on every line past 1,000: each warning names the line before, and
// the numbers grow by a digit three times.  Lines with a tab, a comment cut
// off or an error between them are read another way; the printed lines keep
// their order whatever printed them.
TEST(Warnings, KeyOnEveryLine) {
  std::string profile = "EXTENSION = C\n";
  std::string expected;
  for (int n = 2; n <= 1003; ++n) {
    // This line defines no key, so it leaves the remembered place at 499.
    if (n == 500) {
      profile += "NOSUCH = 1\n";
      expected += "Unrecognised keyword NOSUCH\n";
      continue;
    }
    profile += n == 98 ? "KEY F1 =\tx\n" : n == 999 ? "KEY F1 = x /* cut */\n" : "KEY F1 = x\n";
    // The first definition has nothing before it to clash with.
    if (n == 2) continue;
    const int before = n == 501 ? 499 : n - 1;
    expected += "warning: KEY F1 is defined twice in this section (at in0.def:" + std::to_string(before) +
                " and in0.def:" + std::to_string(n) + "): the later line wins\n";
  }
  std::string got = Warned(profile);
  // The hint to the unknown keyword is not what this is about.
  size_t hint = got.find("hint: ");
  // Removes the one hint line with its line end, and only if there is one, so the test holds
  // whether or not some keyword is near enough to NOSUCH to be suggested.
  if (hint != std::string::npos) got.erase(hint, got.find('\n', hint) + 1 - hint);
  EXPECT_EQ(got, expected);
}

// A section is judged when the next one starts or the run ends. FILE_PATTERN starts a section as
// EXTENSION does, so in the second row A is reported before the INSERT line that follows. A
// rejected line such as TABS = x sets nothing, and an EXTENSION line without names does not close
// the section before it: the TABS after it still counts.
TEST(Warnings, SectionsThatSetNothing) {
  RunTable({
      {"EXTENSION = A\nEXTENSION = B\nINSERT = ON\n", "warning: EXTENSION = A starts a section that sets nothing\n"},
      {"EXTENSION = A\nFILE_PATTERN = *.LOG\n* nothing\nINSERT = NO\n",
       "warning: EXTENSION = A starts a section that sets nothing\n"
       "warning: INSERT = NO is neither ON nor OFF: any value but ON clears the switch, so the editor takes it as "
       "OFF\n"},
      // The last section ends with the run; its warning follows the files.
      {"EXTENSION = C\nTABS = 4\nEXTENSION = *\nTABS = x\n",
       "Tabs not in ascending order\nSyntax error in tabs line:\n  TABS = x\nwarning: EXTENSION = * starts a section that sets nothing\n"},
      {"EXTENSION = C\nEXTENSION\nTABS = 4\n", "Syntax error in extension line:\n  EXTENSION\n"},
  });
  // The end of a file does not close a section. Judged there, C would be reported although the
  // second file gives it its TABS.
  EXPECT_EQ(Warned(std::vector<std::string>{"EXTENSION = C\n", "TABS = 4\n"}), "");
}

// A hint comes straight after the message it belongs to and proposes a name in the spelling the
// compiler accepts, such as C-A for CTRL-A. Words with nothing near them (FROBNICATE, PINK) get
// the message alone. Where a colour pair is wrong as a whole, the hint still singles out one half:
// for LIGHT GRAY ON BLU it corrects the first.
TEST(Warnings, Hints) {
  RunTable({
      {"INSRT = ON\n", "Unrecognised keyword INSRT\nhint: did you mean INSERT?\n"},
      {"EXTENSION = C\nTABS = 8\nHIGHLIGHT_KEYWRD = int\n",
       "Unrecognised keyword HIGHLIGHT_KEYWRD\nhint: did you mean HIGHLIGHT_KEYWORD?\n"},
      {"FROBNICATE = 1\nQX = 1\n", "Unrecognised keyword FROBNICATE\nUnrecognised keyword QX\n"},
      {"STRING HELPFIEL = x\n", "String keyword HELPFIEL not recognised\nhint: did you mean HELPFILE?\n"},
      {"SYNONYM qiut = x\n", "Synonym QIUT not recognised\nhint: did you mean QUIT?\n"},
      {"KEY CTRL-A = TOP\n",
       "Key CTRL-A not supported\nSyntax error in key definition line:\n  KEY CTRL-A = TOP\nhint: did you mean C-A?\n"},
      {"KEY shift+f1 = TOP\n",
       "Key SHIFT+F1 not supported\nSyntax error in key definition line:\n  KEY shift+f1 = TOP\nhint: did you mean "
       "S-F1?\n"},
      // The names people use for keys are read as the key they name, with the modifier kept.
      {"KEY C-PGDOWN = TOP\n",
       "Key C-PGDOWN not supported\nSyntax error in key definition line:\n  KEY C-PGDOWN = TOP\nhint: did you mean "
       "C-PGDN?\n"},
      {"KEY PAGEUP = TOP\n",
       "Key PAGEUP not supported\nSyntax error in key definition line:\n  KEY PAGEUP = TOP\nhint: did you mean PGUP?\n"},
      {"KEY ctrl-page-down = TOP\nKEY RETURN = TOP\nKEY C-DELETE = TOP\nKEY S-TAB = TOP\n",
       "Key CTRL-PAGE-DOWN not supported\nSyntax error in key definition line:\n  KEY ctrl-page-down = TOP\n"
       "hint: did you mean C-PGDN?\n"
       "Key RETURN not supported\nSyntax error in key definition line:\n  KEY RETURN = TOP\nhint: did you mean ENTER?\n"
       "Key C-DELETE not supported\nSyntax error in key definition line:\n  KEY C-DELETE = TOP\n"
       "hint: did you mean C-DEL?\n"
       "Key S-TAB not supported\nSyntax error in key definition line:\n  KEY S-TAB = TOP\nhint: did you mean BACKTAB?\n"},
      // The key table has no Escape key: nothing to point at.
      {"KEY A-ESCAPE = TOP\n",
       "Key A-ESCAPE not supported\nSyntax error in key definition line:\n  KEY A-ESCAPE = TOP\n"},
      // A misspelling: of the names as near, the one with the same modifier and of the same family.
      {"KEY C-PGDWN = TOP\n",
       "Key C-PGDWN not supported\nSyntax error in key definition line:\n  KEY C-PGDWN = TOP\nhint: did you mean "
       "C-PGDN?\n"},
      // The nearest of several as near: the first in table order.
      {"KEY F13 = TOP\n",
       "Key F13 not supported\nSyntax error in key definition line:\n  KEY F13 = TOP\nhint: did you mean F1?\n"},
      {"COLOUR COMENT = RED ON BLUE\n",
       "Area COMENT not supported\nSyntax error in colour definition line:\n  COLOUR COMENT = RED ON BLUE\n"
       "hint: did you mean COMMENT?\n"},
      {"COLOUR DATA = MAGNETA ON BLUE\n",
       "Colour MAGNETA ON BLUE not supported\nSyntax error in colour definition line:\n"
       "  COLOUR DATA = MAGNETA ON BLUE\nhint: did you mean MAGENTA?\n"},
      {"COLOUR DATA = LIGHT GRAY ON BLU\n",
       "Colour LIGHT GRAY ON BLU not supported\nSyntax error in colour definition line:\n"
       "  COLOUR DATA = LIGHT GRAY ON BLU\nhint: did you mean LIGHT GREY?\n"},
      {"COLOUR DATA = WHITE ON BLU\n",
       "Colour BLU not supported\nSyntax error in colour definition line:\n  COLOUR DATA = WHITE ON BLU\n"
       "hint: did you mean BLUE?\n"},
      {"X-COLOUR YELOW = gold\nX-COLOUR PINK = x\n",
       "X-Colour YELOW  not supported\nSyntax error in X-Windows colour definition line:\n"
       "  X-COLOUR YELOW = gold\nhint: did you mean YELLOW?\n"
       "X-Colour PINK  not supported\nSyntax error in X-Windows colour definition line:\n  X-COLOUR PINK = x\n"},
      {"EXTENSION = C\nTABS = 8\nSTYLEWORD = '{' PUSH INDENTNXT\n",
       "Syntax error in style word line:\n  STYLEWORD = '{' PUSH INDENTNXT\nhint: did you mean INDENTNEXT?\n"},
      {"EXTENSION = C\nTABS = 8\nFUNCTION_ID = '(' ANNY, WORDNUM=1\n",
       "Syntax error in function identification line:\n  FUNCTION_ID = '(' ANNY, WORDNUM=1\nhint: did you mean ANY?\n"},
      {"EXTENSION = C\nTABS = 8\nCOMMENT_FORMATTING = LEFT RIGTH\n",
       "Syntax error in comment formatting line:\n  COMMENT_FORMATTING = LEFT RIGTH\nhint: did you mean RIGHT?\n"},
      {"EXTENSION = C\nTABS = 8\nKEYWORD_TRANS = UPER\n",
       "Invalid keyword translation setting: UPER\nSyntax error in keyword translation line:\n  KEYWORD_TRANS = UPER\n"
       "hint: did you mean UPPER?\n"},
      {"EXTENSION = PAS\nTABS = 8\nEXTENSION = CMD\nTABS = 8\nBASE_EXTENSION = PASS\n",
       "Error copying base extension information from extension PASS\nSyntax error in base extension line:\n"
       "  BASE_EXTENSION = PASS\nhint: did you mean PAS?\n"},
  });
}

// Only the first two of the four numbers are compared. 5 5 90 1 is silent because equal margins
// are allowed and the last two are not looked at. The two-number form is rejected with the
// compiler's own message, so 80 10 gets no warning on top.
TEST(Warnings, MarginsThatContradictEachOther) {
  RunTable({
      {"EXTENSION = C\nMARGINS = 80 10 1 72\n",
       "warning: MARGINS = 80 10 1 72 puts the left margin 80 past the right margin 10\n"},
      {"EXTENSION = C\nMARGINS = 1 72 1 72\nMARGINS = 5 5 90 1\nMARGINS = 80 10\n",
       "Syntax error in margins line:\n  MARGINS = 80 10\n"},
  });
}

// Items are split at commas and trimmed before the search for a blank, so " else if " is reported
// as "else if" and blanks around a comma do no harm. Each offending item gets its own warning. A
// quoted 'a b' counts as intended, and CONDITIONALS is no list of single words, so "#if x" passes.
TEST(Warnings, ListItemsHoldingABlank) {
  RunTable({
      {"EXTENSION = C\nHIGHLIGHT_KEYWORD = def class\n",
       "warning: the item \"def class\" holds a blank: HIGHLIGHT_KEYWORD takes it as one keyword (separate keywords "
       "with commas)\n"},
      {"EXTENSION = C\nEXPAND_KEYWORD = if,  else if , while\nEXPAND_REPLACE = x\nINDENT_KEYWORDS = begin,do it\n",
       "warning: the item \"else if\" holds a blank: EXPAND_KEYWORD takes it as one keyword (separate keywords with "
       "commas)\n"
       "warning: the item \"do it\" holds a blank: INDENT_KEYWORDS takes it as one keyword (separate keywords with "
       "commas)\n"},
      // Blanks around the commas, quoted values, lists of texts.
      {"EXTENSION = C\nHIGHLIGHT_KEYWORD = if , else,   while \nALT_HIGHLIGHT_KW = 'a b'\n"
       "UNDENT_KEYWORDS = end, until\nCONDITIONALS = #if x,#else,#endif\n",
       ""},
  });
}

// Words are judged one by one, each hint following its own warning. Extra letters after an option
// do not stop it from being recognised, so /CRLFF still acts as /CRLF and needs no hint, while
// /NOTAB falls short of /NOTABS and is skipped. A word without the slash is skipped too, with the
// reason added in parentheses.
TEST(Warnings, SaveOptionWords) {
  RunTable({
      {"EXTENSION = C\nSAVE_OPTIONS = /LF /NOTAB /CRLFF\n",
       "warning: SAVE_OPTIONS word /NOTAB is no save option: it is skipped\nhint: did you mean /NOTABS?\n"
       "warning: SAVE_OPTIONS word /CRLFF is no save option: it is read as /CRLF\n"},
      {"EXTENSION = C\nSAVE_OPTIONS = crlf\n",
       "warning: SAVE_OPTIONS word crlf is no save option: it is skipped (options are written with a /)\n"
       "hint: did you mean /CRLF?\n"},
      {"EXTENSION = C\nSAVE_OPTIONS = /XYZZY\n", "warning: SAVE_OPTIONS word /XYZZY is no save option: it is skipped\n"},
      // Longer words that match an option's first letters on purpose, any case, quoted names.
      {"EXTENSION = C\nSAVE_OPTIONS = /crlf /noea /TABS /UNIX \"my file\" /T\n", ""},
  });
}

// Only a dot in first place counts: *.PY, C. and MAKEFILE.* are silent. In a list just the name
// concerned is reported, .H and not C, and in upper case, the form it is stored in.
TEST(Warnings, NamesStartingWithADot) {
  RunTable({
      {"EXTENSION = .py\nTABS = 4\n",
       "warning: EXTENSION name .PY starts with a dot: it is stored as the file pattern .PY, which matches only files "
       "named .PY, not files of extension PY (write PY)\n"},
      {"FILE_PATTERN = C, .h\nTABS = 4\n",
       "warning: FILE_PATTERN name .H starts with a dot: it is stored as the file pattern .H, which matches only files "
       "named .H, not files of extension H (write H)\n"},
      {"EXTENSION = *.PY C. MAKEFILE.*\nTABS = 4\n", ""},
  });
}

// Colours belong to the whole profile, so a COLOUR line inside a section clashes with one before
// it. A rejected line sets nothing: the second DATA in the second row gets its error and hint but
// is not counted as a definition.
TEST(Warnings, ColourAreasSetTwice) {
  RunTable({
      {"COLOUR DATA = RED ON BLUE\nCOLOUR STATUS = WHITE ON BLUE\nEXTENSION = C\nTABS = 4\nCOLOUR DATA = REVERSE\n",
       "warning: COLOUR DATA is set twice (at in0.def:1 and in0.def:5): the later line wins\n"},
      {"COLOUR DATA = RED ON BLUE\nCOLOUR DATA = RED ON BLU\n",
       "Colour BLU not supported\nSyntax error in colour definition line:\n  COLOUR DATA = RED ON BLU\n"
       "hint: did you mean BLUE?\n"},
  });
  // The remembered place includes the file, since the two definitions need not be in the same one.
  EXPECT_EQ(Warned(std::vector<std::string>{"COLOUR MARK = REVERSE\n", "COLOUR MARK = RED ON BLUE\n"}),
            "warning: COLOUR MARK is set twice (at in0.def:1 and in1.def:1): the later line wins\n");
}

// Warnings about one word name its column with --locations; others keep FILE:LINE.
TEST(Warnings, ColumnsOfWordsWithLocations) {
  // Columns count from 1: SAVE_OPTIONS takes 1 to 12, the '=' is 14, /CRLF begins at 17 after two
  // blanks and /NOTAB at 23. The hint repeats the column of the word it corrects. The MARGINS
  // warning concerns several numbers at once, so it has no column.
  CompileResult r = Compile({"EXTENSION = C\nSAVE_OPTIONS =  /CRLF /NOTAB\nMARGINS = 9 1 1 1\n"},
                            CompileFlags{.warnings = true, .locations = true});
  EXPECT_EQ(LineMessages(r.messages),
            "in0.def:2:23: warning: SAVE_OPTIONS word /NOTAB is no save option: it is skipped\n"
            "in0.def:2:23: hint: did you mean /NOTABS?\n"
            "in0.def:3: warning: MARGINS = 9 1 1 1 puts the left margin 9 past the right margin 1\n");
}

// The records a sink receives: the class, the word and the other place.
class Recorder : public MessageSink {
 public:
  // Turns each event into one line of text: kind, class, file:line:column+length and, if there is
  // one, the related place. Errors go through the same sink and are passed over, so the INSRT line
  // leaves only its hint here.
  void OnMessage(const MessageEvent& e) override {
    if (e.kind != MessageEvent::Kind::kWarning && e.kind != MessageEvent::Kind::kHint) return;
    // A hint carries no class and is written as "-". A warning about the line as a whole has
    // column and length 0, which gives "0+0" for the switch.
    std::string record = std::string(e.kind == MessageEvent::Kind::kWarning ? "warning " : "hint ") +
                         (e.warningClass != nullptr ? e.warningClass : "-") + " " + e.file + ":" +
                         std::to_string(e.line) + ":" + std::to_string(e.column) + "+" + std::to_string(e.length);
    // Only warnings that refer to an earlier definition fill in the related place; without this
    // check a null pointer would be made into a string.
    if (e.relatedFile != nullptr) record += " after " + std::string(e.relatedFile) + ":" + std::to_string(e.relatedLine);
    records += record + "\n";
  }
  std::string records;
};

// Drives the compiler directly instead of through Compile, because a sink has to be attached to
// it. The columns arrive although this test does not ask for locations: they are part of the
// event, not only of the printed prefix.
TEST(Warnings, RecordsForASink) {
  const std::string profile =
      "KEY F1 = HELP\nKEY F1 = QUIT\nCOLOUR DATA = RED ON BLUE\nCOLOUR DATA = REVERSE\nINSERT = OM\n"
      "EXTENSION = C\nSAVE_OPTIONS = /NOTAB\nHIGHLIGHT_KEYWORD = a, b c\nINSRT = ON\n";
  Compiler c;
  Recorder sink;
  c.sink = &sink;
  c.warnings = true;
  // fmemopen takes a non-const buffer, but mode "r" only reads it, so the cast does not lead to a
  // write into the const string. The stream reads from the string's own memory, which has to stay
  // in place until fclose.
  std::FILE* in = fmemopen(const_cast<char*>(profile.data()), profile.size(), "r");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(ReadProfileFrom(c, "p.def", in), 1);
  std::fclose(in);
  // The driver is not involved, so the test itself has to make the end-of-run call. It adds no
  // record here, since section C does set something.
  FinishWarnings(c);
  // What a run releases at its end.
  ClearExtensionLists(c);
  ListClose(c.sections.names);
  ListClose(c.sections.extensions);
  c.image.Release();
  // The recorder has copied everything into its own string, so the records can be checked after
  // the compiler's lists are released. Word positions are column+length: "b c" in the
  // HIGHLIGHT_KEYWORD line starts at column 24 and is 3 long, blank included.
  EXPECT_EQ(sink.records,
            "warning key p.def:2:5+2 after p.def:1\n"
            "warning colour p.def:4:8+4 after p.def:3\n"
            "warning switch p.def:5:0+0\n"
            "warning option p.def:7:16+6\n"
            "hint - p.def:7:16+6\n"
            "warning list p.def:8:24+3\n"
            "hint - p.def:9:1+5\n");
  // Seven records but five warnings: hints are not counted.
  EXPECT_EQ(c.warningCount, 5u);
}

// The reference names every class of warning and every list of single words.
TEST(Warnings, ClassesInTheReference) {
  const std::string reference = RenderReference(ReferenceFormat::kText);
  for (const WarningClass* w = kWarningClasses; w->name != nullptr; ++w) {
    // The two blanks before and the colon after the name tie the match to an entry of the list;
    // the bare name could turn up anywhere in the text.
    EXPECT_NE(reference.find(std::string("  ") + w->name + ": "), std::string::npos) << w->name;
  }
  std::string lists;
  for (const char* const* k = kSingleWordLists; *k != nullptr; ++k) lists += std::string(lists.empty() ? "" : " ") + *k;
  std::string flat = reference;
  // The reference breaks long lists over indented lines. Joining them has to come before the
  // commas are removed: a comma at a line's end is followed by a line break and only becomes ", "
  // through this step. Each replacement takes one match away, so both loops end.
  for (size_t at; (at = flat.find("\n  ")) != std::string::npos;) flat.replace(at, 3, " ");
  for (size_t at; (at = flat.find(", ")) != std::string::npos;) flat.replace(at, 2, " ");
  // The list is matched as one piece between its introduction and the full stop, so a keyword that
  // is missing, extra or in another order in either place fails the test.
  EXPECT_NE(flat.find("single words: " + lists + "."), std::string::npos);
}

TEST(Warnings, LocationsAndTheClosingLineOfACheck) {
  const std::string profile = "INSRT = ON\nINSERT = OM\n";
  // One rejected line and one doubtful value: the closing line counts them separately and leaves
  // the hint out. The status of 1 comes from the rejected line.
  CompileResult r = Compile({profile}, CompileFlags{.warnings = true, .locations = true, .check = true});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LineMessages(r.messages),
            "in0.def:1:1: Unrecognised keyword INSRT\n"
            "in0.def:1:1: hint: did you mean INSERT?\n"
            "in0.def:2: warning: INSERT = OM is neither ON nor OFF: any value but ON clears the switch, so the editor "
            "takes it as OFF\n"
            "1 line reported, 1 warning; no file was written\n");
  // How the flags decide the status when warnings are the only findings. They alone leave it at 0,
  // and strict raises it to 1. The third entry has no `warnings` flag and still expects a warning
  // to be counted, so strict must turn them on by itself; a plain check finds no problem.
  struct Exit {
    CompileFlags flags;
    int status;
    const char* closing;
  } exits[] = {
      {{.warnings = true, .check = true}, 0, "0 lines reported, 1 warning; no file was written\n"},
      {{.warnings = true, .check = true, .strict = true}, 1, "0 lines reported, 1 warning; no file was written\n"},
      {{.check = true, .strict = true}, 1, "0 lines reported, 1 warning; no file was written\n"},
      {{.check = true}, 0, "No problems found; no file was written\n"},
  };
  // A switch with a doubtful value, and a number setting without one.
  for (const char* profile : {"INSERT = OM\n", "CMD_WINDOWSIZE =\n"}) {
    for (const Exit& e : exits) {
      CompileResult run = Compile({profile}, e.flags);
      EXPECT_EQ(run.status, e.status) << profile;
      // A search rather than a comparison, because the warning itself may be printed before the
      // closing line.
      EXPECT_NE(run.messages.find(e.closing), std::string::npos) << run.messages;
    }
  }
  // The counterpart: strict by itself does not make a run fail, it takes a warning to do so.
  CompileResult clean = Compile({"INSERT = ON\n"}, CompileFlags{.warnings = true, .check = true, .strict = true});
  EXPECT_EQ(clean.status, 0);
  EXPECT_NE(clean.messages.find("No problems found; no file was written\n"), std::string::npos);
}

// Reads a file byte for byte. A file that can't be opened gives an empty string and no error,
// which is why the tests assert that a profile is not empty before using it.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The profile of a new user's mistakes: each of them is named, as a whole
// output.  A realistic profile gets no warning at all.
TEST(Warnings, ProfileOfMistakesWholeOutput) {
  const std::string profile = ReadFile(KPROFILE_TESTDATA "/mistakes.def");
  ASSERT_FALSE(profile.empty());
  CompileResult r = Compile({profile}, CompileFlags{.warnings = true, .locations = true});
  // Compares the complete output and not just the line messages, so any change to a warning's text
  // or to the lines around it calls for a change to mistakes.out.
  EXPECT_EQ(r.messages, ReadFile(KPROFILE_TESTDATA "/mistakes.out"));
  // Called for the checks inside it, that -W leaves the output, the status and the other messages
  // as they are; the returned text was already covered above.
  Warned(profile);
}

TEST(Warnings, NoneForTheSampleProfiles) {
  const std::string sample = ReadFile(KPROFILE_EXAMPLES "/kprofile.def");
  const std::string more = ReadFile(KPROFILE_TESTDATA "/settings_combined.def");
  // An empty profile would also give no warnings, so without these two checks a missing file would
  // let the test pass.
  ASSERT_FALSE(sample.empty());
  ASSERT_FALSE(more.empty());
  EXPECT_EQ(Warned({sample}), "");
  EXPECT_EQ(Warned({more}), "");
}

}  // namespace
