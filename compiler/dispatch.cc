#include "dispatch.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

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

const SettingKeywordRow SettingKeywordTable[] = {
    {"AUTOSAVE", SettingKeywordRow::kExtensionNumber, "autosave", kExtAutosave},
    {"BIG_CURSOR", SettingKeywordRow::kBigCursor, "cursor", 0},
    {"SMALL_CURSOR", SettingKeywordRow::kSmallCursor, "cursor", 0},
    {"BOOKMARKS", SettingKeywordRow::kNumber, "bookmarks", settings::kBookmarkCount},
    {"CMD_WINDOWSIZE", SettingKeywordRow::kNumber, "command window size", settings::kCmdWindowSize},
    {"CMD_WINDOWWIDTH", SettingKeywordRow::kNumber, "command window width", settings::kCmdWindowWidth},
    {"CURSOR_INSERT", SettingKeywordRow::kCursorSize, "cursor insert", settings::kCursorInsert},
    {"CURSOR_REPLACE", SettingKeywordRow::kCursorSize, "cursor replace", settings::kCursorReplace},
    {"CODE_INDENT", SettingKeywordRow::kExtensionNumber, "code indent", kExtCodeIndent},
    {"ESCAPE_CHAR", SettingKeywordRow::kCharacter, "escape character", settings::kEscapeChar},
    {"LINEND_CHAR", SettingKeywordRow::kCharacter, "linend character", settings::kLinendChar},
    {"NULL_CHAR", SettingKeywordRow::kCharacter, "null character", settings::kNullChar},
    {"FN_COMPLETION", SettingKeywordRow::kNumber, "filename completion threshold", settings::kCompletionThreshold},
    {nullptr, SettingKeywordRow::kNumber, nullptr, 0},
};

namespace {

constexpr size_t kKeywordBufferSize = 80;

// The numeric and character keywords ProcessLine dispatches itself, in
// table order; -1 when the keyword is none of them.
int DispatchSetting(Compiler& c, const char* k) {
  for (const SettingKeywordRow* row = SettingKeywordTable; row->keyword != nullptr; ++row) {
    if (std::strcmp(k, row->keyword) != 0) continue;
    switch (row->kind) {
      case SettingKeywordRow::kExtensionNumber: return ExtensionNumber(c, row->field, row->description);
      case SettingKeywordRow::kBigCursor: return CursorSetting(c, true);
      case SettingKeywordRow::kSmallCursor: return CursorSetting(c, false);
      case SettingKeywordRow::kNumber:
      case SettingKeywordRow::kCursorSize: return NumberSetting(c, row->description, row->field);
      case SettingKeywordRow::kCharacter: return CharacterSetting(c, row->description, row->field);
    }
  }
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

namespace {

std::vector<ProfileKeyword> BuildProfileKeywords() {
  using K = ProfileKeyword;
  std::vector<K> all;
  for (const char* name : {"EXPAND_REPLACE", "EXPAND_MACRO", "INPUT_MACRO"}) all.push_back({name, K::kText});
  for (const char* name : {"STRING", "SYNONYM"}) all.push_back({name, K::kStringName});
  for (const StringSlot* row = kExtensionStringSlots; row->keyword != nullptr; ++row) {
    K k{row->keyword, K::kExtensionString};
    k.slot = row;
    all.push_back(k);
  }
  for (const StringSlot* row = kGlobalStringSlots; row->keyword != nullptr; ++row) {
    K k{row->keyword, K::kGlobalString};
    k.slot = row;
    all.push_back(k);
  }
  all.push_back({"DEFAULT_EXT", K::kDefaultExt});
  for (const SectionKeywordRow* row = SectionKeywordTable; row->keyword != nullptr; ++row) {
    K k{row->keyword, K::kSection};
    k.section = row;
    all.push_back(k);
  }
  for (const SwitchFamily* family = SwitchTable; family->words != nullptr; ++family) {
    for (const SwitchWord* w = family->words; w->keyword != nullptr; ++w) {
      K k{w->keyword, K::kSwitch};
      k.family = family;
      k.switchWord = w;
      all.push_back(k);
    }
  }
  for (const char* name : {"HIGHLIGHT_KEYWORD", "ALT_HIGHLIGHT_KW"}) all.push_back({name, K::kKeywordList});
  for (const SettingKeywordRow* row = SettingKeywordTable; row->keyword != nullptr; ++row) {
    K k{row->keyword, K::kSetting};
    k.setting = row;
    all.push_back(k);
  }
  for (const char* name : {"C_COLUMN", "C_LINES"}) all.push_back({name, K::kRetired});
  all.push_back({nullptr, K::kRetired});
  return all;
}

}  // namespace

const ProfileKeyword* ProfileKeywords() {
  static const std::vector<ProfileKeyword> all = BuildProfileKeywords();
  return all.data();
}

const ProfileKeyword* FindProfileKeyword(const char* keyword) {
  static const std::unordered_map<std::string, const ProfileKeyword*> index = [] {
    std::unordered_map<std::string, const ProfileKeyword*> m;
    for (const ProfileKeyword* k = ProfileKeywords(); k->keyword != nullptr; ++k) m.emplace(k->keyword, k);
    return m;
  }();
  auto it = index.find(keyword);
  return it == index.end() ? nullptr : it->second;
}
