#include "dispatch.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "compiler.h"
#include "format.h"
#include "handlers.h"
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
const PlainKeywordRow TextKeywordTable[] = {
    {"EXPAND_REPLACE", ExpandReplace},
    {"EXPAND_MACRO", ExpandMacro},
    {"INPUT_MACRO", InputMacro},
    {nullptr, nullptr},
};

const PlainKeywordRow StringNameKeywordTable[] = {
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

const PlainKeywordRow KeywordListTable[] = {
    {kHighlightKeyword, [](Compiler& c) { c.runs[0].open = true; return KeywordList(c, 1); }},
    {kAltHighlightKeyword, [](Compiler& c) { c.runs[1].open = true; return KeywordList(c, 2); }},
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

const PlainKeywordRow RetiredKeywordTable[] = {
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

// Every row of the tables in the order they are tried, and the index from
// a keyword to its first entry in `all`.
struct Keywords {
  std::vector<ProfileKeyword> all;
  KeywordIndex index;

  Keywords() {
    using K = ProfileKeyword;
    auto add = [this](K k) {
      k.upperCaseValue = k.group >= K::kSection;
      k.readsCopy = k.group == K::kKeywordList;
      k.continuesRun[0] = std::strcmp(k.keyword, kHighlightKeyword) == 0;
      k.continuesRun[1] = std::strcmp(k.keyword, kAltHighlightKeyword) == 0;
      k.definesKey = k.group == K::kSection && k.section->handler == DefineKey;
      index.Add(k.keyword, static_cast<uint16_t>(all.size()));
      all.push_back(k);
    };
    auto plain = [&add](const PlainKeywordRow* table, K::Group group) {
      for (const PlainKeywordRow* row = table; row->keyword != nullptr; ++row) {
        add({.keyword = row->keyword, .group = group, .plain = row});
      }
    };
    auto slots = [&add](const StringSlot* table, K::Group group) {
      for (const StringSlot* row = table; row->keyword != nullptr; ++row) {
        add({.keyword = row->keyword, .group = group, .slot = row});
      }
    };
    plain(TextKeywordTable, K::kText);
    plain(StringNameKeywordTable, K::kStringName);
    slots(kExtensionStringSlots, K::kExtensionString);
    slots(kGlobalStringSlots, K::kGlobalString);
    plain(DefaultExtKeywordTable, K::kDefaultExt);
    for (const SectionKeywordRow* row = SectionKeywordTable; row->keyword != nullptr; ++row) {
      add({.keyword = row->keyword, .group = K::kSection, .section = row});
    }
    for (const SwitchFamily* family = SwitchTable; family->words != nullptr; ++family) {
      for (const SwitchWord* w = family->words; w->keyword != nullptr; ++w) {
        add({.keyword = w->keyword, .group = K::kSwitch, .family = family, .switchWord = w});
      }
    }
    plain(KeywordListTable, K::kKeywordList);
    for (const SettingKeywordRow* row = SettingKeywordTable; row->keyword != nullptr; ++row) {
      add({.keyword = row->keyword, .group = K::kSetting, .setting = row});
    }
    plain(RetiredKeywordTable, K::kRetired);
    all.push_back({});
  }

  const ProfileKeyword* Find(const char* padded, size_t length) const {
    return Find(padded, length, KeywordIndex::Hash(padded, length));
  }
  const ProfileKeyword* Find(const char* padded, size_t length, uint32_t hash) const {
    int i = index.Find(padded, length, hash);
    return i < 0 ? nullptr : &all[static_cast<size_t>(i)];
  }
};

// Built at start-up, from tables that are constants.
const Keywords kKeywords;

const Keywords& TheKeywords() { return kKeywords; }

// The numeric and character settings.
int DispatchSetting(Compiler& c, const SettingKeywordRow& row) {
  switch (row.kind) {
    case SettingKeywordRow::kExtensionNumber: return ExtensionNumber(c, row.field, row.description);
    case SettingKeywordRow::kBigCursor: return CursorSetting(c, true);
    case SettingKeywordRow::kSmallCursor: return CursorSetting(c, false);
    case SettingKeywordRow::kNumber:
    case SettingKeywordRow::kCursorSize: return NumberSetting(c, row.description, row.field);
    case SettingKeywordRow::kCharacter: return CharacterSetting(c, row.description, row.field);
  }
  return 0;
}

bool IsTokenEnd(char ch) { return ch == '\0' || ch == ' ' || ch == '\t' || ch == '='; }

// The end of the first token from `first`: a blank, a tab, '=' or the end
// of the line, which ends at `limit`.
[[gnu::always_inline]] inline char* FirstTokenEnd(char* first, const char* limit) {
  char* end = first;
  if constexpr (words::kUsable) {
    for (; limit - end >= 8; end += 8) {
      // Bytes below '!' hold the NUL, blank and tab; '=' is the other stop.
      uint64_t w = words::Load(end);
      uint64_t stops = words::Below33(w) | words::Equal(w, '=');
      if (stops == 0) continue;
      char* stop = end + words::First(stops);
      if (IsTokenEnd(*stop)) return stop;
      break;  // another control character: the character loop goes on
    }
  }
  while (!IsTokenEnd(*end)) ++end;
  return end;
}

// Copies text[0, n) upper-cased to keyword (n <= kKeywordBufferSize),
// padded with zeros through the next multiple of 8 and at least 8 bytes,
// and returns its KeywordIndex hash.  Words are read from text while they
// lie before `limit`.
[[gnu::always_inline]] inline uint32_t KeywordText(const char* text, size_t n, const char* limit, char* keyword) {
  size_t i = 0;
  uint64_t folded = 0;
  if constexpr (words::kUsable) {
    for (; i < n && limit - (text + i) >= 8; i += 8) {
      uint64_t word = words::UpperLetters(words::Load(text + i));
      if (n - i < 8) word &= words::LowBytes(n - i);
      words::Store(keyword + i, word);
      folded = KeywordIndex::Fold(folded, word);
    }
    if (i >= n) {
      words::Store(keyword + i, 0);
      return KeywordIndex::Finish(folded, n);
    }
  }
  for (; i < n; ++i) {
    char ch = text[i];
    keyword[i] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
  }
  std::memset(keyword + n, 0, 8);
  return KeywordIndex::Hash(keyword, n);
}

// Word i (from character 8 * i) of the token text[0, n), zeros after its
// end; the word lies before the buffer's end.
uint64_t TokenWord(const char* text, size_t n, size_t i) {
  if (8 * i >= n) return 0;
  uint64_t word = words::Load(text + 8 * i);
  return n - 8 * i < 8 ? word & words::LowBytes(n - 8 * i) : word;
}

// The keyword of a memo whose token the text at `first` begins with, a
// token end right after it; *end is then set to that end.  The memo's
// token holds no token end (it was one token), so this is the first token
// at `first` being the memo's.  Only a text with the memos' room before
// `limit` is compared.
// Inlined into both copies of ProcessLine, as into the one it was written for.
[[gnu::always_inline]] inline const ProfileKeyword* Remembered(const KeywordMemos& l, char* first, const char* limit,
                                                                char** end) {
  if (!words::kUsable || limit - first <= static_cast<std::ptrdiff_t>(sizeof l.lastKeywords[0].words)) {
    return nullptr;
  }
  uint64_t head = words::Load(first);
  for (const KeywordMemos::KeywordMemo& memo : l.lastKeywords) {
    size_t n = memo.length;
    if (n == 0 || (n < 8 ? head & words::LowBytes(n) : head) != memo.words[0] || !IsTokenEnd(first[n])) continue;
    size_t i = 1;
    while (8 * i < n && TokenWord(first, n, i) == memo.words[i]) ++i;
    if (8 * i >= n) {
      *end = first + n;
      return memo.keyword;
    }
  }
  return nullptr;
}

// Keeps the token text[0, n) and its keyword in the memo used longest ago.
[[gnu::always_inline]] inline void Remember(KeywordMemos& l, const char* text, size_t n, const char* limit,
                                             const ProfileKeyword* keyword) {
  KeywordMemos::KeywordMemo& memo = l.lastKeywords[l.nextMemo];
  if (n > sizeof memo.words) return;
  l.nextMemo = (l.nextMemo + 1) % KeywordMemos::kMemos;
  if (words::kUsable && limit - text >= static_cast<std::ptrdiff_t>(sizeof memo.words)) {
    for (size_t i = 0; i < std::size(memo.words); ++i) memo.words[i] = TokenWord(text, n, i);
  } else {
    std::memset(memo.words, 0, sizeof memo.words);
    std::memcpy(memo.words, text, n);
  }
  memo.length = n;
  memo.keyword = keyword;
}

}  // namespace

const ProfileKeyword* ProfileKeywords() { return TheKeywords().all.data(); }

const ProfileKeyword* FindKeyword(const char* text, size_t length) {
  std::vector<char> padded(text, text + length);
  padded.resize(length + 8, '\0');
  return TheKeywords().Find(padded.data(), length);
}

const ProfileKeyword* FindProfileKeyword(const char* keyword) {
  return FindKeyword(keyword, std::strlen(keyword));
}

namespace {

// ProcessLine, telling what it found when kTell is set (the plain path
// has a copy without the telling).
template <bool kTell>
[[gnu::always_inline]] inline int Process(Compiler& c, LineKeyword* found) {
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
  const char* limit = l.line + sizeof l.line;
  // Room for the padding after a keyword of the full size.
  char keyword[kKeywordBufferSize + 16];
  keyword[0] = '\0';
  char* end = nullptr;
  // A tab among the leading blanks leaves the line without a keyword.
  const ProfileKeyword* t = first == start ? Remembered(c.memos, first, limit, &end) : nullptr;
  if (t == nullptr) {
    end = FirstTokenEnd(first, limit);
    if (end == first) {
      l.cursor = end;
      if constexpr (kTell) {
        *found = {nullptr, static_cast<size_t>(first - l.line), 0, static_cast<size_t>(end - l.line), first != start};
      }
      return 0;
    }
    if (first == start) {
      size_t length = static_cast<size_t>(end - first);
      size_t kept = length < kKeywordBufferSize ? length : kKeywordBufferSize;
      t = TheKeywords().Find(keyword, kept, KeywordText(first, kept, limit, keyword));
      if (t != nullptr) Remember(c.memos, first, length, limit, t);
    }
  }
  if (*end == ' ' || *end == '\t') {
    *end = '\0';
    l.cursor = end + 1;
  } else {
    l.cursor = end;
  }
  if constexpr (kTell) {
    *found = {t, static_cast<size_t>(first - l.line), static_cast<size_t>(end - first),
              static_cast<size_t>(l.cursor - l.line), first != start};
  }

  if (c.runs[0].open && (t == nullptr || !t->continuesRun[0])) CloseKeywordRun(c, 0);
  if (c.runs[1].open && (t == nullptr || !t->continuesRun[1])) CloseKeywordRun(c, 1);
  if (t == nullptr) {
    if (first[0] != '*') c.MessageAbout(std::string_view(first, static_cast<size_t>(end - first)), "Unrecognised keyword %s", keyword);
    return 0;
  }

  // Nothing reads the rest of a line without a keyword.
  if (t->upperCaseValue && !t->readsCopy) l.UpperCaseFrom(l.cursor);

  switch (t->group) {
    case ProfileKeyword::kExtensionString:
      return ExtensionString(c, t->slot->offset, t->slot->description);
    case ProfileKeyword::kGlobalString:
      return StringKeyword(c, t->slot->keyword, false);
    case ProfileKeyword::kSection: {
      int result = t->section->handler(c);
      if (result == 0) {
        c.Message("Syntax error in %s line:", t->section->description);
        c.MessageMore("  %s", l.copy);
      }
      return result;
    }
    case ProfileKeyword::kSwitch:
      return t->family->handler(c, t->switchWord->setValue, t->switchWord->bit, t->switchWord->description);
    case ProfileKeyword::kSetting:
      return DispatchSetting(c, *t->setting);
    case ProfileKeyword::kText:
    case ProfileKeyword::kStringName:
    case ProfileKeyword::kDefaultExt:
    case ProfileKeyword::kKeywordList:
    case ProfileKeyword::kRetired:
      break;
  }
  return t->plain->handler(c);
}

}  // namespace

int ProcessLine(Compiler& c) { return Process<false>(c, nullptr); }

int ProcessLine(Compiler& c, LineKeyword* found) { return Process<true>(c, found); }
