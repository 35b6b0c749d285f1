#include "dispatch.h"

#include <cstring>
#include <vector>

#include "compiler.h"
#include "format.h"
#include "handlers/handlers.h"
#include "kcommon.h"
#include "keyword_index.h"
#include "sections.h"
#include "vocabulary.h"
#include "words.h"

using namespace kformat;

namespace {

constexpr char kHighlightKeyword[] = "HIGHLIGHT_KEYWORD";
constexpr char kAltHighlightKeyword[] = "ALT_HIGHLIGHT_KW";

}  // namespace

// Their values keep the letter case as written.
const PlainKeywordRow EarlyKeywordTable[] = {
    {"EXPAND_REPLACE", ExpandReplace},
    {"EXPAND_MACRO", ExpandMacro},
    {"INPUT_MACRO", InputMacro},
    {"STRING", [](Compiler& c) { return StringKeyword(c, nullptr, false); }},
    {"SYNONYM", [](Compiler& c) { return StringKeyword(c, nullptr, true); }},
    {nullptr, nullptr},
};

const PlainKeywordRow DefaultExtKeywordTable[] = {
    {"DEFAULT_EXT", DefaultExtensions},
    {nullptr, nullptr},
};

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

// The keyword lists, the numeric and character settings, and two keywords
// that are no longer supported.
const PlainKeywordRow LateKeywordTable[] = {
    {kHighlightKeyword, [](Compiler& c) { c.runs[0].open = true; return KeywordList(c, 1); }},
    {kAltHighlightKeyword, [](Compiler& c) { c.runs[1].open = true; return KeywordList(c, 2); }},
    {"AUTOSAVE", [](Compiler& c) { return ExtensionNumber(c, kExtAutosave, "autosave"); }},
    {"BIG_CURSOR", [](Compiler& c) { return CursorSetting(c, true); }},
    {"SMALL_CURSOR", [](Compiler& c) { return CursorSetting(c, false); }},
    {"BOOKMARKS", [](Compiler& c) { return NumberSetting(c, "bookmarks", settings::kBookmarkCount); }},
    {"CMD_WINDOWSIZE",
     [](Compiler& c) { return NumberSetting(c, "command window size", settings::kCmdWindowSize); }},
    {"CMD_WINDOWWIDTH",
     [](Compiler& c) { return NumberSetting(c, "command window width", settings::kCmdWindowWidth); }},
    {"CURSOR_INSERT", [](Compiler& c) { return NumberSetting(c, "cursor insert", settings::kCursorInsert); }},
    {"CURSOR_REPLACE", [](Compiler& c) { return NumberSetting(c, "cursor replace", settings::kCursorReplace); }},
    {"CODE_INDENT", [](Compiler& c) { return ExtensionNumber(c, kExtCodeIndent, "code indent"); }},
    {"ESCAPE_CHAR", [](Compiler& c) { return CharacterSetting(c, "escape character", settings::kEscapeChar); }},
    {"LINEND_CHAR", [](Compiler& c) { return CharacterSetting(c, "linend character", settings::kLinendChar); }},
    {"NULL_CHAR", [](Compiler& c) { return CharacterSetting(c, "null character", settings::kNullChar); }},
    {"FN_COMPLETION",
     [](Compiler& c) {
       return NumberSetting(c, "filename completion threshold", settings::kCompletionThreshold);
     }},
    {"C_COLUMN",
     [](Compiler& c) {
       c.Message("\aC_Column option no longer supported - use function_id");
       return 0;
     }},
    {"C_LINES",
     [](Compiler& c) {
       c.Message("\aC_Lines option no longer supported - use function_id");
       return 0;
     }},
    {nullptr, nullptr},
};

namespace {

constexpr size_t kKeywordBufferSize = 80;

// The index over every table, in the order they are tried.
struct Keywords {
  std::vector<KeywordTarget> targets;
  KeywordIndex index;

  Keywords() {
    using Kind = KeywordTarget::Kind;
    auto add = [this](const char* keyword, KeywordTarget t) {
      t.upperCaseValue = t.kind >= Kind::kSection;
      t.continuesRun[0] = std::strcmp(keyword, kHighlightKeyword) == 0;
      t.continuesRun[1] = std::strcmp(keyword, kAltHighlightKeyword) == 0;
      if (index.Add(keyword, static_cast<uint16_t>(targets.size()))) targets.push_back(t);
    };
    auto plain = [&add](const PlainKeywordRow* table, Kind kind) {
      for (const PlainKeywordRow* row = table; row->keyword != nullptr; ++row) {
        add(row->keyword, {.kind = kind, .plain = row});
      }
    };
    auto slots = [&add](const StringSlot* table, Kind kind) {
      for (const StringSlot* row = table; row->keyword != nullptr; ++row) {
        add(row->keyword, {.kind = kind, .slot = row});
      }
    };
    plain(EarlyKeywordTable, Kind::kEarly);
    slots(kExtensionStringSlots, Kind::kExtensionString);
    slots(kGlobalStringSlots, Kind::kGlobalString);
    plain(DefaultExtKeywordTable, Kind::kDefaultExt);
    for (const SectionKeywordRow* row = SectionKeywordTable; row->keyword != nullptr; ++row) {
      add(row->keyword, {.kind = Kind::kSection, .section = row});
    }
    for (const SwitchFamily* family = SwitchTable; family->words != nullptr; ++family) {
      for (const SwitchWord* w = family->words; w->keyword != nullptr; ++w) {
        add(w->keyword, {.kind = Kind::kSwitch, .family = family, .word = w});
      }
    }
    plain(LateKeywordTable, Kind::kLate);
  }

  const KeywordTarget* Find(const char* padded, size_t length) const {
    int i = index.Find(padded, length);
    return i < 0 ? nullptr : &targets[static_cast<size_t>(i)];
  }
};

// Built at start-up, from tables that are constants.
const Keywords kKeywords;

const Keywords& TheKeywords() { return kKeywords; }

bool IsTokenEnd(char ch) { return ch == '\0' || ch == ' ' || ch == '\t' || ch == '='; }

// Reads the first token from `first` (it ends at a blank, a tab, '=' or the
// end of the line, which ends at `limit`) and, when `keyword` is given,
// copies its first kKeywordBufferSize characters there upper-cased and
// padded with zeros.  Returns the end of the token and sets *length to the
// characters copied.
char* ScanFirstToken(char* first, const char* limit, char* keyword, size_t* length) {
  char* end = first;
  size_t n = 0;
  if constexpr (words::kUsable) {
    for (; limit - end >= 8; end += 8) {
      uint64_t w = words::Load(end);
      uint64_t stops = words::Zeros(w) | words::Equal(w, ' ') | words::Equal(w, '\t') | words::Equal(w, '=');
      size_t take = stops != 0 ? words::First(stops) : 8;
      if (keyword != nullptr && n < kKeywordBufferSize) {
        words::Store(keyword + n, stops != 0 ? words::Upper(w) & words::Below(stops) : words::Upper(w));
        n += take < kKeywordBufferSize - n ? take : kKeywordBufferSize - n;
      }
      if (stops != 0) {
        end += take;
        break;
      }
    }
  }
  for (; !IsTokenEnd(*end); ++end) {
    if (keyword != nullptr && n < kKeywordBufferSize) {
      char ch = *end;
      keyword[n++] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
  }
  if (keyword != nullptr) std::memset(keyword + n, 0, 8);
  *length = n;
  return end;
}

}  // namespace

const KeywordTarget* FindKeyword(const char* text, size_t length) {
  std::vector<char> padded(text, text + length);
  padded.resize(length + 8, '\0');
  return TheKeywords().Find(padded.data(), length);
}

int ProcessLine(Compiler& c) {
  LineState& l = c.line;
  l.TakeCopy();

  // The keyword is the first word after the leading blanks, through its
  // first 80 characters, upper-cased.  The first token (after blanks and
  // tabs) ends at a blank, a tab, the line's first '=' or its end; the
  // cursor is left after the blank or tab that ended it, or on the '='.
  char* start = l.line;
  while (*start == ' ') ++start;
  char* first = start;
  while (*first == ' ' || *first == '\t') ++first;
  // Room for the padding after a keyword of the full size.
  char keyword[kKeywordBufferSize + 16];
  size_t length = 0;
  keyword[0] = '\0';
  char* end = ScanFirstToken(first, l.line + sizeof l.line, first == start ? keyword : nullptr, &length);
  if (end == first) {
    l.cursor = end;
    return 0;
  }
  if (*end == ' ' || *end == '\t') {
    *end = '\0';
    l.cursor = end + 1;
  } else {
    l.cursor = end;
  }

  const KeywordTarget* t = TheKeywords().Find(keyword, length);
  if (c.runs[0].open && (t == nullptr || !t->continuesRun[0])) CloseKeywordRun(c, 0);
  if (c.runs[1].open && (t == nullptr || !t->continuesRun[1])) CloseKeywordRun(c, 1);
  if (t == nullptr || t->upperCaseValue) UpperCaseWithin(l.cursor, l.line + sizeof l.line);
  if (t == nullptr) {
    if (first[0] != '*') c.Message("Unrecognised keyword %s", keyword);
    return 0;
  }

  using Kind = KeywordTarget::Kind;
  switch (t->kind) {
    case Kind::kExtensionString:
      return ExtensionString(c, t->slot->offset, t->slot->description);
    case Kind::kGlobalString:
      return StringKeyword(c, t->slot->keyword, false);
    case Kind::kSection: {
      int result = t->section->handler(c);
      if (result == 0) {
        c.Message("Syntax error in %s line:", t->section->description);
        c.Message("  %s", l.copy);
      }
      return result;
    }
    case Kind::kSwitch:
      return t->family->handler(c, t->word->setValue, t->word->bit, t->word->description);
    case Kind::kEarly:
    case Kind::kDefaultExt:
    case Kind::kLate:
      break;
  }
  return t->plain->handler(c);
}
