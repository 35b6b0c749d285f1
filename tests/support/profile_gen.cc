/*
 * Builds synthetic editor profiles and a gettext message catalogue in memory, purely from
 * arithmetic on loop counters, so the same size argument gives the same text each time. The
 * profile generators append lines to a Lines object and hand its text over with Take() at the end.
 * Its running count also steers the size: RealisticProfile, OneSection and ExtensionSection
 * compare it with a line budget to decide how much more to write. ProfileShapes ties each
 * generator to a name and its sizes, and FindShape looks one up by that name. MessageCatalogue and
 * CountLines work on plain strings and don't use Lines.
 */
#include "profile_gen.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace kbench {
namespace {

// Appends one line built with printf-style formatting.
class Lines {
 public:
  // The format positions in the attribute are 2 and 3 because the implicit this pointer counts as
  // argument 1. The compiler then checks each call, so size_t values need %zu and a literal
  // percent sign needs %%.
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // On a formatting error nothing is appended and the count stays as it was, so count() keeps
    // matching the text.
    if (n < 0) return;
    // vsnprintf returns the length the full text would have had, not what it stored. Clamping to
    // 255 keeps append from reading past the buffer: a 300-character line is cut to its first 255
    // characters and still gets its newline.
    text_.append(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
    text_ += '\n';
    // One call counts as one line, which holds only while no format or argument contains a
    // newline. The budgets below depend on it.
    ++count_;
  }
  size_t count() const { return count_; }
  // Moves the text out, leaving the object with an unspecified string and an unchanged count, so
  // it has to be the last use of the object.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  size_t count_ = 0;
};

// Key names of the key table, and commands to bind to them.
const char* const kKeyNames[] = {
    "F1",    "F2",    "F3",    "F4",      "F5",     "F6",     "F7",     "F8",    "F9",
    "F10",   "F11",   "F12",   "C-A",     "C-B",    "C-D",    "C-E",    "C-F",   "C-G",
    "C-K",   "C-L",   "C-N",   "C-O",     "C-P",    "C-R",    "C-T",    "C-U",   "C-W",
    "A-A",   "A-B",   "A-C",   "A-D",     "A-F",    "A-J",    "A-L",    "A-M",   "A-O",
    "A-P",   "A-S",   "A-U",   "A-W",     "S-F1",   "S-F2",   "S-F3",   "S-F4",  "C-F1",
    "C-F2",  "A-F1",  "A-F7",  "C-HOME",  "C-END",  "C-LEFT", "C-RIGHT", "A-UP", "A-DOWN",
    "A-PGUP", "A-PGDN", "S-HOME", "S-END", "ENTER", "TAB",    "BACKTAB", "HOME", "END",
};
// 63 names. Loops that run past the end wrap around with a modulo, so long key lists bind the same
// keys again and again.
constexpr size_t kKeyNameCount = sizeof kKeyNames / sizeof kKeyNames[0];

const char* const kCommands[] = {
    "Help",           "Save All",        "Quit",           "MARK LINE",     "MARK BLOCK",
    "CURSOR EOL",     "Find Next",       "REPEAT_FIND",    "UNDO",          "REDO",
    "KEYIN x",        "KEYIN {",         "MACRO build.km", "EDIT makefile", "SPLITJOIN",
    "CMDTEXT EDIT ",  "COMMENTLINE FULL", "NEXT_FUNC",     "PREVIOUS_FUNC", "OPENFILE",
};
// 20 commands. The strides 3 and 7 used with this count share no factor with it, so any 20
// consecutive steps pass through all the commands; changing the number of entries can break that.
constexpr size_t kCommandCount = sizeof kCommands / sizeof kCommands[0];

const char* const kColourAreas[] = {
    "ALT_KEYWORDS",  "BROWSE_DATA",    "COMMAND",      "COMMAND_STACK",   "COMMENT",
    "CSR_LINE",      "DATA",           "ERROR_LINE",   "FILENAME",        "FUNCTION_NAME",
    "HIGHLIGHT",     "KEYWORDS",       "MARK",         "MENU",            "MENU_EMPHASIS",
    "MESSAGE",       "MOD_FILENAME",   "PFLINE",       "POPUP_CURSOR",    "PROMPT",
    "PROMPT_INPUT",  "PROTECTED",      "QUOTES",       "SHADOW",          "SHADOW_CURSOR",
    "STATUS",        "SUBMENU",        "SUBMENU_EMPHASIS", "TOFEOF",      "WINDOW_BOLD",
    "WINDOW_DATA",   "WINDOW_EMPHASIS", "WINDOW_TITLE", "XWINDOWS_CURSOR", "EXIT",
};
const char* const kColours[] = {
    "BLACK", "BLUE",       "BROWN",      "CYAN",        "DARK GREY", "GREEN",
    "LIGHT BLUE", "LIGHT CYAN", "LIGHT GREEN", "LIGHT GREY", "LIGHT MAGENTA", "LIGHT RED",
    "MAGENTA", "RED",      "WHITE",      "YELLOW",
};
constexpr size_t kColourCount = sizeof kColours / sizeof kColours[0];

// The entries differ in their separators on purpose of coverage: a bar, a blank, a comma, and one
// empty entry for a word without flags.
const char* const kStyleFlags[] = {
    "INDENTNEXT|PUSH", "UNDENTTHIS|POP", "INDENTNEXT1", "INDENTNEXT2", "UNDENTNEXT",
    "UNDENTTHIS UNDENTDBL", "INDENTTHIS", "", "NONE PUSH", "UNDENTTHIS,INDENTNEXT",
};
constexpr size_t kStyleFlagCount = sizeof kStyleFlags / sizeof kStyleFlags[0];

// Each pair is a setting and the value it gets unless ExtensionSection writes NO instead.
const char* const kSwitches[][2] = {
    {"END_BLANKS", "ON"},        {"EXPAND_TABS", "OFF"},      {"FINDWORD_ANYCASE", "ON"},
    {"FLOWTONEW", "ON"},         {"FUNCTION_HEADER", "TRUE"}, {"HIGHLIGHT_QUOTES", "FALSE"},
    {"SINGLE_QUOTES", "TRUE"},   {"KEYWORD_CASE", "EXACT"},   {"SHADOW", "OFF"},
    {"SORT_FUNCLIST", "OFF"},    {"SYNTAX", "ON"},            {"WRAP", "OFF"},
    {"SPLIT_ALIGN_PAREN", "ON"},
};

// Writes 116 lines whatever the requested size, which sets a floor under the profiles that include
// it.
void GlobalPart(Lines& out) {
  out.Add("* Editor profile: global settings");
  out.Add("INSERT = ON");
  out.Add("CMDLINE = BOTTOM");
  out.Add("DEFAULT_NEWLINE = LF");
  out.Add("EA = ON");
  out.Add("ENTER_INSERT = ON");
  out.Add("INSERT_EOF = OFF");
  out.Add("LINEND = ON");
  out.Add("POPUP_WRAP = ON");
  out.Add("QUICKMARKS = ON");
  out.Add("QUIT_MODRESPONSE = CHARONLY");
  out.Add("STATUS = ON");
  out.Add("TAB_INSERT = OFF");
  out.Add("WRAP_BEEP = ON");
  out.Add("RIGHT_ALT_IS_ALTGR = ON");
  out.Add("BOOKMARKS = 10");
  out.Add("CMD_WINDOWSIZE = 12");
  out.Add("CMD_WINDOWWIDTH = 60");
  out.Add("CURSOR_INSERT = LARGE");
  out.Add("CURSOR_REPLACE = SMALL");
  out.Add("BIG_CURSOR = OFF");
  out.Add("ESCAPE_CHAR = `");
  out.Add("LINEND_CHAR = ^");
  out.Add("NULL_CHAR = ?");
  out.Add("FN_COMPLETION = 2");
  out.Add("AUTO_BOOKMARKS = 5 20");
  out.Add("BRACKETS = (),[],{}");
  // Gives a blank line. An empty format string would do the same but draws a format warning from
  // gcc.
  out.Add("%s", "");
  out.Add("* Colours");
  size_t i = 0;
  for (const char* area : kColourAreas) {
    // The foreground walks through all 16 colours in steps of 7, the background through the first
    // 8 in steps of 3. Area 0 gets YELLOW ON BLACK (15 and 0), area 1 LIGHT BLUE ON CYAN (6 and
    // 3). The two never coincide: equal indexes would need 4 * i to leave 1 when divided by 8.
    out.Add("COLOUR %s = %s ON %s", area, kColours[(i * 7 + 15) % kColourCount],
            kColours[(i * 3) % 8]);
    ++i;
  }
  // The second line for MARK, since the loop above has already given it a colour pair.
  out.Add("COLOUR MARK = REVERSE");
  out.Add("X-COLOUR BLUE = SteelBlue");
  out.Add("X-COLOUR LIGHT GREY = #c0c0c0");
  out.Add("%s", "");
  out.Add("* Strings and synonyms");
  out.Add("STRING HELPFILE = k.hlp");
  out.Add("SHELL_PROMPT = [K] $P$G");
  out.Add("XWINDOWS_FONT = -misc-fixed-medium-r-normal--14-*");
  out.Add("DEFAULT_LIST = *.c *.h");
  out.Add("PATHS = INCLUDE LIB");
  // The doubled percent signs come out as plain %s and %d in the profile text.
  out.Add("MSG_ERROR_PARSE = error %%s line %%d");
  out.Add("SYNONYM EDIT = K");
  out.Add("SYNONYM QUIT = QQ");
  out.Add("SAVE = FILE");
  out.Add("STARTUP = MACRO start.km");
  out.Add("DEFAULT_EXT = c,h,cpp,txt");
  out.Add("%s", "");
  out.Add("* Drives");
  out.Add("DISK = C,D");
  out.Add("DISK_LINEND = CRLF");
  out.Add("DISK_TABS = OFF");
  out.Add("DISK_EA = ON");
  out.Add("DISK = E: F:");
  out.Add("DISK_LINEND = LF");
  out.Add("DISK_TABS = ON");
  out.Add("DISK_EA = OFF");
  out.Add("%s", "");
  out.Add("* Global keys");
  // With stride 3 the first 20 keys get 20 different commands; the last four start over with
  // commands 0, 3, 6 and 9.
  for (size_t k = 0; k < 24; ++k) {
    out.Add("KEY %s = %s", kKeyNames[k], kCommands[(k * 3) % kCommandCount]);
  }
}

// Adds a fixed 17 lines. RealisticProfile writes them before the numbered sections, whereas
// AllExtensions puts its own all-extensions section after them.
void AllExtensionsPart(Lines& out) {
  out.Add("%s", "");
  out.Add("* Settings every kind of file starts from");
  out.Add("EXTENSION = *");
  out.Add("UNDO_LIMIT = 200");
  out.Add("TABS = 4");
  out.Add("MARGINS = 1 254 1 77");
  out.Add("SAVE_OPTIONS = /CRLF /NOEA");
  out.Add("SYNTAX = ON");
  out.Add("AUTOSAVE = 100");
  out.Add("CODE_INDENT = 4");
  out.Add("COMMENT_COLUMN = 40");
  out.Add("CONDITIONALS = #if,#else,#endif");
  out.Add("KEY C-K = COPYLINE");
  out.Add("HIGHLIGHT_KEYWORD = TODO, FIXME, XXX");
  out.Add("EXPAND_KEYWORD = dt");
  out.Add("EXPAND_REPLACE = Date: \\c");
  out.Add("FUNCTION_ID = '(' ANY, WORDNUM=1 NAME_LENGTH=32");
}

// One extension section of about `budget` lines.
void ExtensionSection(Lines& out, size_t section, size_t budget) {
  // The Lines object is shared with earlier parts, so the section measures its own length as the
  // difference from this starting count.
  size_t start = out.count();
  out.Add("%s", "");
  out.Add("* Files of kind %zu", section);
  // Of every 20 sections one names two extensions (7, 27, ...) and one uses a file pattern (13,
  // 33, ...).
  if (section % 20 == 7) {
    out.Add("EXTENSION = X%zu Y%zu", section, section);
  } else if (section % 20 == 13) {
    out.Add("FILE_PATTERN = *.P%zu", section);
  } else {
    out.Add("EXTENSION = X%zu", section);
  }
  // Sections 49, 99, ... refer to the section just before them. Its number leaves 8 or 18 when
  // divided by 20, so it was declared by a plain EXTENSION line and the name exists. The
  // subtraction can't wrap because the section is at least 49 here.
  if (section % 50 == 49) out.Add("BASE_EXTENSION = X%zu", section - 1);
  out.Add("HELPFILE = x%zu.hlp", section);
  out.Add("PFLINE = F1=Help F2=Save F3=Quit F4=File");
  out.Add("A-PFLINE = A-F1=List A-F2=Compare");
  out.Add("STATUSTEXT = Kind %zu", section);
  out.Add("COMMENT_PREFIX = \"/*\"");
  out.Add("COMMENT_SUFFIX = \" */\"");
  out.Add("QUICK_COMMENT = //");
  out.Add("FUNCNAME_CHARS = ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789");
  out.Add("TOF_TEXT = * Top of file *");
  out.Add("EOF_TEXT = * End of file *");
  out.Add("CODE_TYPE = C");
  out.Add("APIFILE = api%zu.txt", section);
  out.Add("TAG_END = >");
  out.Add("TABS = 1 5 9 13 17,4");
  out.Add("MARGINS = 1 200 1 72");
  out.Add("SAVE_OPTIONS = /LF /T");
  for (size_t s = 0; s < 4; ++s) {
    // The offsets 0, 3, 6 and 9 stay distinct modulo the 13 switches, so a section never sets the
    // same one twice. Section 0 writes END_BLANKS = NO, FLOWTONEW = ON, SINGLE_QUOTES = TRUE and
    // SORT_FUNCLIST = NO.
    const char* const* sw = kSwitches[(section + s * 3) % (sizeof kSwitches / sizeof kSwitches[0])];
    out.Add("%s = %s", sw[0], (section + s) % 3 == 0 ? "NO" : sw[1]);
  }
  out.Add("AUTOSAVE = %zu", 10 + section % 90);
  out.Add("CODE_INDENT = %zu", 2 + section % 3);
  out.Add("UNDO_LIMIT = 500");
  out.Add("COMMENT_COLUMN = 41,4");
  out.Add("COMMENT_ESCAPE = '!'");
  out.Add("COMMENT_FORMATTING = LEFT KEEP_BLANKS");
  out.Add("CONDITIONALS = #if,#else,#endif,#elif");
  out.Add("FIELDTEMPLATE = 1 U 10 P 30 U");
  out.Add("FONT DATA = courier");
  out.Add("KEYWORD_TRANS = UPPER");
  out.Add("HIGHLIGHT_TAGS = A-Z,<");
  out.Add("INDENT_KEYWORDS = begin, case, do");
  out.Add("UNDENT_KEYWORDS = end, esac, done");

  // The fixed part is 36 lines, or 37 with BASE_EXTENSION. A smaller budget leaves a rest of 0,
  // which avoids unsigned wraparound; the section then still has its fixed lines and the eight
  // headings, 44 or 45 in all.
  size_t fixed = out.count() - start;
  size_t rest = budget > fixed ? budget - fixed : 0;
  // The percentages used below add up to 95, leaving room for the headings. With a budget of 1036
  // the rest is 1000: the lists take 948 lines after rounding down, the headings 8, and the
  // closing loop adds 44 comment lines to reach the budget exactly.
  auto share = [rest](size_t percent) { return rest * percent / 100; };

  // Keys of the section's own chain.
  out.Add("* Keys");
  for (size_t k = 0, n = share(18); k < n; ++k) {
    // The trailing number makes each command text different even where key and command repeat.
    out.Add("KEY %s = %s %zu", kKeyNames[(k + section) % kKeyNameCount],
            kCommands[(k * 7 + section) % kCommandCount], k);
  }
  // One list of highlighted words, one of alternative words: consecutive
  // lines build one list.
  out.Add("* Highlighted words");
  for (size_t k = 0, n = share(20); k < n; ++k) {
    out.Add("HIGHLIGHT_KEYWORD = if%zu, else%zu, while%zu, for%zu, switch%zu, return%zu, "
            "struct%zu, Typedef%zu",
            k, k, k, k, k, k, k, k);
  }
  out.Add("* Alternative words");
  for (size_t k = 0, n = share(5); k < n; ++k) {
    out.Add("ALT_HIGHLIGHT_KW = printf%zu, malloc%zu, free%zu, memcpy%zu", k, k, k, k);
  }
  out.Add("* Style words");
  for (size_t k = 0, n = share(5); k < n; ++k) {
    const char* flags = kStyleFlags[k % kStyleFlagCount];
    // The blank before the flags is written only when there are flags, so word 7 comes out as
    // 'Word7' with nothing after it.
    out.Add("STYLEWORD = 'Word%zu'%s%s", k, *flags != '\0' ? " " : "", flags);
  }
  out.Add("* Input keywords");
  // Halved because each round writes two lines.
  for (size_t k = 0, n = share(6) / 2; k < n; ++k) {
    out.Add("INPUT_KEYWORDS = in%zu, out%zu", k, k);
    out.Add("INPUT_MACRO = Input_%zu.km", k);
  }
  out.Add("* Expansions");
  // Both branches write three lines per keyword, matching the division by 3. A change to one
  // branch must keep that or the section misses its budget.
  for (size_t k = 0, n = share(20) / 3; k < n; ++k) {
    out.Add("EXPAND_KEYWORD = ex%zu, exp%zu", k, k);
    if (k % 4 == 3) {
      out.Add("EXPAND_MACRO = expand_%zu", k);
      out.Add("EXPAND_REPLACE = done");
    } else {
      out.Add("EXPAND_REPLACE = if (\\c) then");
      out.Add("EXPAND_REPLACE = endif  /* %zu */", k);
    }
  }
  out.Add("* Menus");
  // Five lines per menu, the title and four items, hence the division by 5.
  for (size_t k = 0, n = share(14) / 5; k < n; ++k) {
    if (k % 3 == 0) {
      out.Add("MENU = File%zu", k);
    } else {
      out.Add("MENU = Tools%zu,HELP TOOLS", k);
    }
    out.Add("MENUITEM = Open,OPENFILE");
    out.Add("MENUITEM = Save As,SAVEAS");
    // The quotes enclose a comma that belongs to the item text, unlike the one that separates text
    // and command.
    out.Add("MENUITEM = \"Open, close\",CLOSE");
    out.Add("MENUITEM = Item %zu,MACRO item%zu.km", k, k);
  }
  out.Add("* Functions and include files");
  for (size_t k = 0, n = share(4); k < n; ++k) {
    out.Add("FUNCTION_ID = '(' ANY, WORDNUM=%zu NAME_LENGTH=8 COLUMN=5-9", 1 + k % 3);
  }
  for (size_t k = 0, n = share(3); k < n; ++k) {
    out.Add("OPENFILE_ID = '#INCLUDE <\\F>' WORDNUM=LAST PATH='C:\\SRC%zu;D:\\INC' DEFAULT_EXT=H",
            k);
  }
  while (out.count() - start < budget) out.Add("* (kind %zu)", section);
}

// Defined ahead of the table so that it can be listed like the other generators; the work is done
// in RealisticProfile.
std::string Realistic(size_t n) { return RealisticProfile(n); }

// 1000 extensions, then an all-extensions section that sets many fields of
// every one of them.
std::string AllExtensions(size_t n) {
  Lines out;
  out.Add("* %zu extensions, then settings for all of them", n);
  for (size_t i = 0; i < n; ++i) {
    out.Add("EXTENSION = E%zu", i);
    out.Add("TABS = %zu", 2 + i % 7);
    out.Add("KEY F%zu = Help %zu", 1 + i % 12, i);
  }
  out.Add("EXTENSION = *");
  for (const auto& sw : kSwitches) out.Add("%s = %s", sw[0], sw[1]);
  out.Add("TABS = 1 9 17 25,8");
  out.Add("MARGINS = 1 250 1 72");
  out.Add("SAVE_OPTIONS = /CRLF /NOTABS");
  out.Add("AUTOSAVE = 20");
  out.Add("CODE_INDENT = 3");
  out.Add("UNDO_LIMIT = 1000");
  out.Add("COMMENT_COLUMN = 50,2");
  out.Add("COMMENT_ESCAPE = '#'");
  out.Add("COMMENT_FORMATTING = RIGHT UPPERCASE");
  out.Add("CONDITIONALS = #if,#else,#endif");
  out.Add("FIELDTEMPLATE = 1 U 20 P");
  out.Add("FONT DATA = system");
  out.Add("KEYWORD_TRANS = LOWER");
  out.Add("HELPFILE = all.hlp");
  out.Add("PFLINE = F1=Help");
  out.Add("A-PFLINE = A-F1=List");
  out.Add("C-PFLINE = C-F1=Keys");
  out.Add("S-PFLINE = S-F1=Scroll");
  out.Add("APIFILE = all.api");
  out.Add("CODE_TYPE = TEXT");
  out.Add("COMMENT_PREFIX = #");
  out.Add("COMMENT_SUFFIX = #");
  out.Add("EOF_TEXT = -- end --");
  out.Add("FUNCNAME_CHARS = ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  out.Add("QUICK_COMMENT = ;");
  out.Add("STATUSTEXT = all kinds");
  out.Add("TAG_END = ]");
  out.Add("TOF_TEXT = -- top --");
  out.Add("MENU = Common");
  out.Add("MENUITEM = Save,SAVE");
  out.Add("MENUITEM = Quit,QUIT");
  out.Add("STYLEWORD = 'begin' INDENTNEXT|PUSH");
  out.Add("STYLEWORD = _RESET");
  out.Add("EXPAND_KEYWORD = _RESET");
  out.Add("FUNCTION_ID = '(' ANY, WORDNUM=1");
  out.Add("OPENFILE_ID = 'INCLUDE \\F' WORDNUM=2");
  // Together with the AUTOSAVE = 20 above, this sets one field five times within the section,
  // ending at 33.
  for (size_t i = 0; i < 4; ++i) out.Add("AUTOSAVE = %zu", 30 + i);
  out.Add("EXTENSION = LAST");
  out.Add("AUTOSAVE = 1");
  return out.Take();
}

// KEY lines in one extension chain.
std::string KeyChain(size_t n) {
  Lines out;
  out.Add("EXTENSION = C");
  // Key and command pairs repeat after 1260 lines, the least common multiple of 63 and 20, but the
  // number keeps the texts apart. At 20000 lines each key is bound 317 or 318 times.
  for (size_t i = 0; i < n; ++i) {
    out.Add("KEY %s = %s %zu", kKeyNames[i % kKeyNameCount], kCommands[i % kCommandCount], i);
  }
  out.Add("EXTENSION = H");
  out.Add("KEY F1 = HELP");
  return out.Take();
}

// HIGHLIGHT_KEYWORD lines in the all-extensions section, then an extension
// that inherits the list and extends it, and one that takes it over with
// BASE_EXTENSION and extends it again.
std::string Highlight(size_t n) {
  Lines out;
  out.Add("EXTENSION = *");
  for (size_t i = 0; i < n; ++i) {
    out.Add("HIGHLIGHT_KEYWORD = w%zu, x%zu, y%zu, z%zu, Word%zu", i, i, i, i, i);
  }
  out.Add("EXTENSION = C");
  // Integer division: below n = 4 neither extension adds a word. For n = 8 the shared section
  // lists 40 words, C adds 4 and H adds 2.
  for (size_t i = 0; i < n / 4; ++i) out.Add("HIGHLIGHT_KEYWORD = c%zu, cc%zu", i, i);
  out.Add("EXTENSION = H");
  out.Add("BASE_EXTENSION = C");
  for (size_t i = 0; i < n / 4; ++i) out.Add("HIGHLIGHT_KEYWORD = h%zu", i);
  return out.Take();
}

// n extension names (the name table holds 1065), some lines naming a new
// name and an earlier one, which moves to the new section.
std::string Names(size_t n) {
  Lines out;
  out.Add("* %zu names", n);
  for (size_t i = 0; i < n; ++i) {
    // The bound keeps i - 7 from wrapping at i = 3. The first such line is N11, N4, then N15, N8.
    // The earlier name is a multiple of 4, so it came from a plain line and is moved only once;
    // each round still introduces exactly one new name, n in total.
    if (i % 4 == 3 && i >= 8) {
      out.Add("EXTENSION = N%zu, N%zu", i, i - 7);
    } else if (i % 10 == 5) {
      out.Add("EXTENSION = *.N%zu", i);
    } else {
      out.Add("EXTENSION = N%zu", i);
    }
    out.Add("AUTOSAVE = %zu", i);
  }
  return out.Take();
}

// n expansion keywords in one extension, each with its text lines; an
// inheriting extension then redefines some of them.
std::string Expansions(size_t n) {
  Lines out;
  out.Add("EXTENSION = C");
  for (size_t i = 0; i < n; ++i) {
    out.Add("EXPAND_KEYWORD = kw%zu", i);
    if (i % 5 == 4) {
      out.Add("EXPAND_MACRO = expand_%zu", i);
    } else {
      out.Add("EXPAND_REPLACE = if (\\c) then %zu", i);
      out.Add("EXPAND_REPLACE = endif");
    }
  }
  out.Add("EXTENSION = H");
  out.Add("BASE_EXTENSION = C");
  for (size_t i = 0; i < n / 10; ++i) {
    // Redefines kw0, kw10, kw20 and so on. Those indexes are never 4 modulo 5, so each had
    // replacement text in C, not a macro. For n = 10000 that is 1000 keywords.
    out.Add("EXPAND_KEYWORD = kw%zu", i * 10);
    out.Add("EXPAND_REPLACE = redefined %zu", i);
  }
  return out.Take();
}

// One extension section of n lines with every kind of list a section
// builds: the lists grow with n instead of the number of sections.
std::string OneSection(size_t n) {
  Lines out;
  GlobalPart(out);
  size_t used = out.count();
  // When n is below the global part's length the budget is 0 and the section shrinks to its
  // minimum, so the result never has fewer than 160 lines.
  ExtensionSection(out, 1, n > used ? n - used : 0);
  return out.Take();
}

}  // namespace

std::string RealisticProfile(size_t lines) {
  Lines out;
  GlobalPart(out);
  AllExtensionsPart(out);
  size_t used = out.count();
  size_t rest = lines > used ? lines - used : 0;
  // About one section per 1000 lines, at least one and at most 1000. For 100000 lines, 133 are
  // already used, so 99867 / 1000 gives 99 sections.
  size_t sections = std::clamp<size_t>(rest / 1000, 1, 1000);
  for (size_t s = 0; s < sections; ++s) {
    // Recomputing the remainder each round spreads rounding losses over the later sections. The
    // last one is divided by 1 and takes all that is left, so the total meets the request exactly
    // unless it is too small for the fixed parts, which need 177 lines.
    size_t remaining = lines > out.count() ? lines - out.count() : 0;
    ExtensionSection(out, s, remaining / (sections - s));
  }
  return out.Take();
}

const std::vector<Shape>& ProfileShapes() {
  // Built on the first call and kept until the program ends, so references and the pointers from
  // FindShape stay valid.
  static const std::vector<Shape> shapes = {
      {"realistic", "realistic profile (extensions, keys, lists, expansions, menus)", "lines",
       100000, 10000, Realistic},
      {"onesection", "one extension section holding every kind of list", "lines", 100000, 10000,
       OneSection},
      {"allext", "extensions under an all-extensions section that sets many fields",
       "extensions", 1000, 125, AllExtensions},
      {"keychain", "KEY lines in one extension chain", "KEY lines", 20000, 20000, KeyChain},
      {"highlight", "HIGHLIGHT_KEYWORD lines, extended by inheriting extensions",
       "HIGHLIGHT_KEYWORD lines", 100000, 12500, Highlight},
      {"names", "extension names", "names", 1065, 133, Names},
      {"expansions", "expansion keywords in one extension", "keywords", 10000, 1250, Expansions},
  };
  return shapes;
}

// The match is exact and case-sensitive; an unknown name gives nullptr, which the caller has to
// check.
const Shape* FindShape(const std::string& name) {
  for (const Shape& s : ProfileShapes()) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

// Appends whole entries until the text has at least the requested number of bytes, so it ends up
// to one entry over. A request no larger than the header gives the header alone.
std::string MessageCatalogue(size_t bytes) {
  std::string po =
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: bench 1.0\\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n"
      "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n";
  char buffer[512];
  for (size_t i = 0; po.size() < bytes; ++i) {
    int n;
    // Every tenth message has a plural form, with two translations to agree with nplurals=2 in the
    // header.
    if (i % 10 == 9) {
      n = std::snprintf(buffer, sizeof buffer,
                        "#: src/file%zu.c:%zu\n"
                        "msgid \"%zu file was saved\"\n"
                        "msgid_plural \"%zu files were saved\"\n"
                        "msgstr[0] \"%zu Datei wurde gespeichert\"\n"
                        "msgstr[1] \"%zu Dateien wurden gespeichert\"\n\n",
                        i % 97, i, i, i, i, i);
    } else {
      n = std::snprintf(buffer, sizeof buffer,
                        "#: src/file%zu.c:%zu\n"
                        "#, c-format\n"
                        "msgid \"Unable to open the file %%s (message %zu)\"\n"
                        "msgstr \"Die Datei %%s kann nicht geoeffnet werden (%zu)\"\n\n",
                        i % 97, i, i, i);
    }
    // The returned length is used without a clamp, which holds because both templates stay under
    // 512 bytes even with the longest numbers. A longer template needs a larger buffer.
    po.append(buffer, static_cast<size_t>(n));
  }
  return po;
}

size_t CountLines(const std::string& text) {
  size_t n = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  // Text after the last newline counts as a line too: "a\nb" gives 2, "a\n" gives 1 and an empty
  // string 0.
  if (!text.empty() && text.back() != '\n') ++n;
  return n;
}

}  // namespace kbench
