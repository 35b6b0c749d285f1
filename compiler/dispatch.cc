#include "dispatch.h"

#include <cstring>

#include "compiler.h"
#include "extension_record.h"
#include "handlers/handlers.h"
#include "kcommon.h"
#include "record_format.h"
#include "sections.h"

namespace settings = kformat::settings;

const SectionKeywordRow SectionKeywordTable[] = {
    {"AUTO_BOOKMARKS", "auto bookmarks", AutoBookmarks},
    {"BASE_EXTENSION", "base extension", BaseExtension},
    {"BRACKETS", "brackets", Brackets},
    {"COLOUR", "colour definition", Colour},
    {"COMMENT_COLUMN", "comment column", CommentColumn},
    {"COMMENT_ESCAPE", "comment escape", CommentEscape},
    {"COMMENT_FORMATTING", "comment formatting", CommentFormatting},
    {"CONDITIONALS", "conditionals", Conditionals},
    {"DISK", "disk", Disk},
    {"DISK_EA", "disk EA", DiskEa},
    {"DISK_LINEND", "disk linend", DiskLinend},
    {"DISK_TABS", "disk tabs", DiskTabs},
    {"EXPAND_KEYWORD", "expand keyword", ExpandKeyword},
    {"EXTENSION", "extension", Extension},
    {"FIELDTEMPLATE", "field template", FieldTemplate},
    {"FILE_PATTERN", "file pattern", Extension},
    {"FONT", "font", Font},
    {"FUNCTION_ID", "function identification", FunctionId},
    {"HIGHLIGHT_TAGS", "highlight tags", HighlightTags},
    {"INDENT_KEYWORDS", "indent keywords", IndentKeywords},
    {"INPUT_KEYWORDS", "input keywords", InputKeywords},
    {"KEY", "key definition", DefineKey},
    {"KEYWORD_TRANS", "keyword translation", KeywordTranslation},
    {"MARGINS", "margins", Margins},
    {"MENU", "menu", Menu},
    {"MENUITEM", "menu item", MenuItem},
    {"OPENFILE_ID", "OpenFile identification", OpenFileId},
    {"SAVE_OPTIONS", "save options", SaveOptions},
    {"STYLEWORD", "style word", StyleWord},
    {"TABS", "tabs", Tabs},
    {"UNDENT_KEYWORDS", "undent keywords", UndentKeywords},
    {"UNDO_LIMIT", "undo limit", UndoLimit},
    {"X-COLOUR", "X-Windows colour definition", XColour},
    {nullptr, nullptr, nullptr},
};

const SwitchRow SwitchTable[] = {
    {"RIGHT_ALT_IS_ALTGR", "ON", 1u << 14, "right alt is AltGr", GlobalSwitch},
    {"CMDLINE", "BOTTOM", 1u << 29, "command line", GlobalSwitch},
    {"DEFAULT_NEWLINE", "LF", 1u << 20, "default newline", GlobalSwitch},
    {"EA", "OFF", 1u << 19, "EA", GlobalSwitch},
    {"ENTER_INSERT", "ON", 1u << 10, "enter insert", GlobalSwitch},
    {"INSERT", "ON", 1u << 16, "insert", GlobalSwitch},
    {"INSERT_EOF", "ON", 1u << 5, "insert EOF", GlobalSwitch},
    {"LINEND", "OFF", 1u << 12, "linend", GlobalSwitch},
    {"POPUP_WRAP", "ON", 1u << 13, "popup wrap", GlobalSwitch},
    {"QUICKMARKS", "ON", 1u << 28, "quick bookmarks", GlobalSwitch},
    {"QUIT_MODRESPONSE", "CHARONLY", 1u << 31, "quit modify response", GlobalSwitch},
    {"STATUS", "OFF", 1u << 7, "status", GlobalSwitch},
    {"TAB_INSERT", "OFF", 1u << 11, "tab insert", GlobalSwitch},
    {"WRAP_BEEP", "ON", 1u << 22, "wrap beep", GlobalSwitch},
    {"END_BLANKS", "ON", 1u << 16, "ending blanks", ExtensionSwitch},
    {"EXPAND_TABS", "OFF", 1u << 15, "expand tabs", ExtensionSwitch},
    {"FINDWORD_ANYCASE", "ON", 1u << 31, "find word in any case", ExtensionSwitch},
    {"FLOWTONEW", "ON", 1u << 25, "flow to new line", ExtensionSwitch},
    {"FUNCTION_HEADER", "TRUE", 1u << 29, "function header", ExtensionSwitch},
    {"HIGHLIGHT_QUOTES", "FALSE", 1u << 12, "quote highlighting", ExtensionSwitch},
    {"SINGLE_QUOTES", "TRUE", 1u << 20, "single quote highlighting", ExtensionSwitch},
    {"KEYWORD_CASE", "EXACT", 1u << 17, "keyword case matching", ExtensionSwitch},
    {"SHADOW", "OFF", 1u << 4, "shadow", ExtensionSwitch},
    {"SORT_FUNCLIST", "OFF", 1u << 24, "sort function list", ExtensionSwitch},
    {"SYNTAX", "OFF", 1u << 13, "syntax", ExtensionSwitch},
    {"WRAP", "OFF", 1u << 3, "wrap", ExtensionSwitch},
    {"SPLIT_ALIGN_PAREN", "ON", 1u << 0, "split align parenthesis", ExtensionSwitch2},
    {nullptr, nullptr, 0, nullptr, nullptr},
};

const GlobalStringRow GlobalStringTable[] = {
    {"HELPFILE", 4, "help file"},
    {"SHELL_PROMPT", 8, "Shell prompt"},
    {"XWINDOWS_FONT", 12, "X-Windows font"},
    {"DEFAULT_LIST", 16, "default list"},
    {"NLS_KEYBOARD", 20, "NLS keyboard"},
    {"PATHS", 24, "path specification"},
    {"MSG_ERROR_PARSE", 28, "error parsing message"},
    {"BEEP", 32, "beep synonym"},
    {"CHANGE", 36, "change synonym"},
    {"EDIT", 40, "edit synonym"},
    {"ERROR_PARSE", 44, "error parsing synonym"},
    {"EXIT", 48, "exit synonym"},
    {"LINE_INSERTED", 52, "line inserted synonym"},
    {"LOAD", 56, "load synonym"},
    {"LOCATE", 60, "locate synonym"},
    {"NEWFILE", 64, "new file synonym"},
    {"QUIT", 68, "quit synonym"},
    {"SAVE", 72, "save synonym"},
    {"STARTUP", 76, "startup synonym"},
    {nullptr, 0, nullptr},
};

const ExtensionStringRow ExtensionStringTable[] = {
    {"HELPFILE", kExtHelpFile, "Help file"},
    {"PFLINE", kExtPfLine, "PF line"},
    {"A-PFLINE", kExtAltPfLine, "Alt PF line"},
    {"C-PFLINE", kExtCtrlPfLine, "Ctrl PF line"},
    {"S-PFLINE", kExtShiftPfLine, "Shift PF line"},
    {"APIFILE", kExtApiFile, "function API file"},
    {"CODE_TYPE", kExtCodeType, "code type"},
    {"COMMENT_PREFIX", kExtCommentPrefix, "comment prefix"},
    {"COMMENT_SUFFIX", kExtCommentSuffix, "comment suffix"},
    {"EOF_TEXT", kExtEofText, "EOF text"},
    {"FUNCNAME_CHARS", kExtFuncNameChars, "function name characters"},
    {"QUICK_COMMENT", kExtQuickComment, "quick comment"},
    {"STATUSTEXT", kExtStatusText, "status text"},
    {"TAG_END", kExtTagEnd, "tag end"},
    {"TOF_TEXT", kExtTofText, "TOF text"},
    {nullptr, 0, nullptr},
};

const GlobalStringRow* FindGlobalString(const char* keyword) {
  for (const GlobalStringRow* row = GlobalStringTable; row->keyword != nullptr; ++row) {
    if (std::strcmp(row->keyword, keyword) == 0) return row;
  }
  return nullptr;
}

void CloseKeywordRun(Compiler& c, int run) {
  KeywordRun& r = c.runs[run];
  if (c.sections.current == nullptr || !r.open || r.runPos == 0) return;
  c.image.set_pos(r.runPos + 1);
  r.open = false;
  r.runPos = 0;
}

namespace {

constexpr size_t kKeywordBufferSize = 80;

// The numeric and character keywords ProcessLine dispatches itself, in order.
int DispatchSetting(Compiler& c, const char* k) {
  auto is = [k](const char* name) { return std::strcmp(k, name) == 0; };
  if (is("AUTOSAVE")) return ExtensionNumber(c, kExtAutosave, "autosave");
  if (is("BIG_CURSOR")) return CursorSetting(c, true);
  if (is("SMALL_CURSOR")) return CursorSetting(c, false);
  if (is("BOOKMARKS")) return NumberSetting(c, "bookmarks", settings::kBookmarkCount);
  if (is("CMD_WINDOWSIZE")) return NumberSetting(c, "command window size", settings::kCmdWindowSize);
  if (is("CMD_WINDOWWIDTH")) return NumberSetting(c, "command window width", settings::kCmdWindowWidth);
  if (is("CURSOR_INSERT")) return NumberSetting(c, "cursor insert", settings::kCursorInsert);
  if (is("CURSOR_REPLACE")) return NumberSetting(c, "cursor replace", settings::kCursorReplace);
  if (is("CODE_INDENT")) return ExtensionNumber(c, kExtCodeIndent, "code indent");
  if (is("ESCAPE_CHAR")) return CharacterSetting(c, "escape character", settings::kEscapeChar);
  if (is("LINEND_CHAR")) return CharacterSetting(c, "linend character", settings::kLinendChar);
  if (is("NULL_CHAR")) return CharacterSetting(c, "null character", settings::kNullChar);
  if (is("FN_COMPLETION")) return NumberSetting(c, "filename completion threshold", settings::kCompletionThreshold);
  return -1;
}

}  // namespace

int ProcessLine(Compiler& c) {
  LineState& l = c.line;
  char* start = l.line;
  while (*start == ' ') ++start;
  std::memcpy(l.copy, l.line, sizeof l.copy);

  char keyword[kKeywordBufferSize + 1];
  std::strncpy(keyword, start, kKeywordBufferSize);
  keyword[kKeywordBufferSize] = '\0';
  keyword[std::strcspn(keyword, " =\t")] = '\0';
  UpperCase(keyword);

  l.cursor = l.line;
  char* equals = std::strchr(l.line, '=');
  if (equals != nullptr) *equals = '\0';
  char* first = l.NextToken(" \t");
  if (equals != nullptr) *equals = '=';
  if (first == nullptr) return 0;

  auto is = [&keyword](const char* name) { return std::strcmp(keyword, name) == 0; };
  if (!is("HIGHLIGHT_KEYWORD")) CloseKeywordRun(c, 0);
  if (!is("ALT_HIGHLIGHT_KW")) CloseKeywordRun(c, 1);

  if (is("EXPAND_REPLACE")) return ExpandReplace(c);
  if (is("EXPAND_MACRO")) return ExpandMacro(c);
  if (is("INPUT_MACRO")) return InputMacro(c);
  if (is("STRING")) return StringKeyword(c, nullptr, false);
  if (is("SYNONYM")) return StringKeyword(c, nullptr, true);
  for (const ExtensionStringRow* row = ExtensionStringTable; row->keyword != nullptr; ++row) {
    if (is(row->keyword)) return ExtensionString(c, row->field, row->description);
  }
  for (const GlobalStringRow* row = GlobalStringTable; row->keyword != nullptr; ++row) {
    if (is(row->keyword)) return StringKeyword(c, row->keyword, false);
  }
  if (is("DEFAULT_EXT")) return DefaultExtensions(c);

  UpperCase(l.cursor);

  for (const SectionKeywordRow* row = SectionKeywordTable; row->keyword != nullptr; ++row) {
    if (!is(row->keyword)) continue;
    int result = row->handler(c);
    if (result == 0) {
      c.Message("Syntax error in %s line:", row->description);
      c.MessageMore("  %s", l.copy);
    }
    return result;
  }
  for (const SwitchRow* row = SwitchTable; row->keyword != nullptr; ++row) {
    if (is(row->keyword)) return row->handler(c, row->setValue, row->mask, row->description);
  }
  if (is("HIGHLIGHT_KEYWORD")) {
    c.runs[0].open = true;
    return KeywordList(c, 1);
  }
  if (is("ALT_HIGHLIGHT_KW")) {
    c.runs[1].open = true;
    return KeywordList(c, 2);
  }
  int setting = DispatchSetting(c, keyword);
  if (setting >= 0) return setting;
  if (is("C_COLUMN")) {
    c.Message("\aC_Column option no longer supported - use function_id");
    return 0;
  }
  if (is("C_LINES")) {
    c.Message("\aC_Lines option no longer supported - use function_id");
    return 0;
  }
  if (first[0] != '*') c.Message("Unrecognised keyword %s", keyword);
  return 0;
}
