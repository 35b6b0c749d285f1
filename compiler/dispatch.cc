#include "dispatch.h"

#include <cstring>

#include "compiler.h"
#include "format.h"
#include "handlers/handlers.h"
#include "kcommon.h"
#include "sections.h"
#include "vocabulary.h"

using namespace kformat;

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

const SwitchFamily SwitchTable[] = {
    {kGlobalSwitches, GlobalSwitch},
    {kExtensionSwitches, ExtensionSwitch},
    {kExtensionSwitches2, ExtensionSwitch2},
    {nullptr, nullptr},
};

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
  if (const StringSlot* row = FindStringSlot(kExtensionStringSlots, keyword)) {
    return ExtensionString(c, row->offset, row->description);
  }
  if (const StringSlot* row = FindStringSlot(kGlobalStringSlots, keyword)) {
    return StringKeyword(c, row->keyword, false);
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
  for (const SwitchFamily* family = SwitchTable; family->words != nullptr; ++family) {
    for (const SwitchWord* w = family->words; w->keyword != nullptr; ++w) {
      if (is(w->keyword)) return family->handler(c, w->setValue, w->bit, w->description);
    }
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
