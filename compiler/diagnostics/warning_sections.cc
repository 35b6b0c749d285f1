// The warnings about the values of section keywords that compile but
// contradict themselves or store something else than meant: MARGINS, the
// keyword lists of single words, SAVE_OPTIONS and the names of EXTENSION
// and FILE_PATTERN.
#include <cstring>
#include <string>
#include <vector>

#include "handlers.h"
#include "hints.h"
#include "kcommon.h"
#include "sections.h"
#include "values.h"
#include "warning_line.h"
#include "warnings.h"
#include "words.h"

const char* const kSingleWordLists[] = {
    "HIGHLIGHT_KEYWORD", "ALT_HIGHLIGHT_KW", "INDENT_KEYWORDS", "UNDENT_KEYWORDS",
    "INPUT_KEYWORDS",    "EXPAND_KEYWORD",   nullptr,
};

namespace {

// The section keywords of kSingleWordLists, by their handlers (the two
// highlighting lists are a group of their own).
bool IsSingleWordList(int (*handler)(Compiler&)) {
  return handler == IndentKeywords || handler == UndentKeywords || handler == InputKeywords ||
         handler == ExpandKeyword;
}

// MARGINS = left right third fourth: the first two are the columns of the
// left and the right margin.
bool CheckMargins(Compiler& c, const Line& line) {
  LineState& s = line.Rest(false);  // numbers: their letter case does not matter
  Value v = ReadValue(s);
  if (v.state != Value::kText) return false;
  std::string written = TrimRight(s.CopyAt(v.text));
  char* left = s.NextToken(" \t");
  char* right = s.NextToken(" \t");
  if (left == nullptr || right == nullptr) return false;
  int32_t l = ReadDecimal(left), r = ReadDecimal(right);
  if (l <= r) return false;
  Warn(c, line, Kind::kMargins, "MARGINS = " + written + " puts the left margin " + std::to_string(l) +
                               " past the right margin " + std::to_string(r));
  return true;
}

// The value as written after the '=' that follows the keyword (GetValue's
// value, quotes and all), or nullptr when the line has no '=' there.
const char* WrittenValue(const Line& line) {
  const char* p = line.text + line.found.rest;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '=') return nullptr;
  for (++p; *p == ' ' || *p == '\t'; ++p) {
  }
  return p;
}

// Whether the blank at text[i] stands between two characters of an item
// (items end at commas).
bool IsInnerBlank(const char* text, size_t i, size_t to) {
  if (i == 0 || text[i - 1] == ' ' || text[i - 1] == ',') return false;
  while (i < to && text[i] == ' ') ++i;
  return i < to && text[i] != ',';
}

// The first blank of text[from, to) that stands between two characters of
// an item; to if there is none.  The text follows the '=' of its line, so
// the character before it may be read.  Sixteen bytes without a blank that
// follows another character than a blank or a comma are passed over at once.
size_t InnerBlank(const char* text, size_t from, size_t to) {
  typedef uint8_t Bytes16 __attribute__((vector_size(16)));
  size_t i = from;
  for (; i + 16 <= to; i += 16) {
    Bytes16 here, before;
    std::memcpy(&here, text + i, sizeof here);
    std::memcpy(&before, text + i - 1, sizeof before);
    Bytes16 candidates = (here == ' ') & ~((before == ' ') | (before == ','));
    uint64_t halves[2];
    std::memcpy(halves, &candidates, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;  // the character steps decide
  }
  for (; i < to; ++i) {
    if (text[i] == ' ' && IsInnerBlank(text, i, to)) return i;
  }
  return to;
}

// Items of a comma list that hold a blank between their words.
bool CheckListItems(Compiler& c, const Line& line, const ProfileKeyword& k) {
  const char* text = WrittenValue(line);
  if (text == nullptr || *text == '\0' || *text == '"' || *text == '\'' || IsReset(text)) return false;
  const size_t n = std::strlen(text);
  const size_t base = static_cast<size_t>(text - line.text);
  bool warned = false;
  // Most lists hold no blank but after their commas: one pass finds that.
  for (size_t blank = InnerBlank(text, 0, n); blank < n; blank = InnerBlank(text, blank, n)) {
    size_t from = blank, to = blank;
    while (from > 0 && text[from - 1] != ',') --from;
    while (to < n && text[to] != ',') ++to;
    while (from < to && text[from] == ' ') ++from;
    while (to > from && text[to - 1] == ' ') --to;
    std::string item(text + from, to - from);
    Warn(c, line, Kind::kList, "the item \"" + item + "\" holds a blank: " + k.keyword +
                              " takes it as one keyword (separate keywords with commas)",
         Word{base + from, item.size()});
    warned = true;
    blank = to;
  }
  return warned;
}

// The option a "/word" of SAVE_OPTIONS sets, as CommonSaveFlags matches it.
const SaveOption* OptionOf(const char* word) {
  for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) {
    size_t i = 0;
    while (i < o->length && word[i] != '\0' && (word[i] & ~0x20) == o->name[i]) ++i;
    if (i == o->length) return o;
  }
  return nullptr;
}

const char* NearestOption(const std::string& word) {
  static const std::vector<std::string> slashed = [] {
    std::vector<std::string> names;
    for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) names.push_back(std::string("/") + o->name);
    return names;
  }();
  std::vector<const char*> names;
  for (const std::string& n : slashed) names.push_back(n.c_str());
  for (const char* n : names) {
    if (word == n + 1) return n;  // the option without its /
  }
  const char* near = NearestName("/" + word, names);
  return near;
}

// One word of SAVE_OPTIONS (upper-cased; written: as the line has it).
bool CheckSaveWord(Compiler& c, const Line& line, const std::string& word, const std::string& written,
                   size_t offset) {
  const Word at{offset, written.size()};
  if (word[0] == '/') {
    std::string name = word.substr(1);
    const SaveOption* o = OptionOf(name.c_str());
    if (o == nullptr) {
      Warn(c, line, Kind::kOption, "SAVE_OPTIONS word " + written + " is no save option: it is skipped", at);
      Hint(c, line, NearestOption(name), at);
      return true;
    }
    if (name.size() > o->length && BoundedDistance(name, o->name, 1) == 1) {
      Warn(c, line, Kind::kOption, "SAVE_OPTIONS word " + written + " is no save option: it is read as /" + o->name, at);
      return true;
    }
    return false;
  }
  Warn(c, line, Kind::kOption,
       "SAVE_OPTIONS word " + written + " is no save option: it is skipped (options are written with a /)", at);
  Hint(c, line, NearestOption(word), at);
  return true;
}

bool CheckSaveOptions(Compiler& c, const Line& line) {
  LineState& s = line.Rest(true);
  Value v = ReadValue(s);
  if (v.state != Value::kText) return false;
  const char* p = v.text;
  bool warned = false;
  // The walk of CommonSaveFlags: words between blanks, a double-quoted word skipped.
  for (;;) {
    while (*p == ' ') ++p;
    if (*p == '\0') return warned;
    const char* end = p;
    if (*p == '"') {
      const char* close = std::strchr(p + 1, '"');
      if (close == nullptr) return warned;
      end = close + 1;
      while (*end != '\0' && *end != ' ') ++end;
    } else {
      while (*end != '\0' && *end != ' ') ++end;
      std::string word(p, end);
      warned = CheckSaveWord(c, line, word, std::string(s.CopyAt(p), word.size()), line.OffsetOf(p)) || warned;
    }
    p = end;
  }
}

// Names of EXTENSION and FILE_PATTERN that start with a dot (".*", which
// the compiler refuses, aside).
bool CheckExtensionNames(Compiler& c, const Line& line) {
  LineState& s = line.Rest(true);
  Value v = ReadValue(s);
  if (v.state != Value::kText) return false;
  bool warned = false;
  const std::string keyword = line.Keyword();
  for (char* p = v.text; *p != '\0';) {
    while (*p == ' ' || *p == '\t' || *p == ',') ++p;
    char* end = p;
    while (*end != '\0' && *end != ' ' && *end != '\t' && *end != ',') ++end;
    std::string name(p, end);
    if (name.size() > 1 && name[0] == '.' && name[1] != '*') {
      std::string bare = name.substr(name.find_first_not_of('.') == std::string::npos ? name.size()
                                                                                       : name.find_first_not_of('.'));
      Warn(c, line, Kind::kExtension, keyword + " name " + name + " starts with a dot: it is stored as the file pattern " +
                                     name + ", which matches only files named " + name + ", not files of extension " +
                                     bare + " (write " + bare + ")",
           Word{line.OffsetOf(p), name.size()});
      warned = true;
    }
    p = end;
  }
  return warned;
}

}  // namespace

bool CheckSectionValue(Compiler& c, const Line& line, const ProfileKeyword& k) {
  if (line.result == 0) return false;
  if (k.group == ProfileKeyword::kKeywordList) return CheckListItems(c, line, k);
  if (k.group != ProfileKeyword::kSection) return false;
  int (*handler)(Compiler&) = k.section->handler;
  if (handler == Margins) return CheckMargins(c, line);
  if (handler == SaveOptions) return CheckSaveOptions(c, line);
  if (handler == Extension) return CheckExtensionNames(c, line);
  if (IsSingleWordList(handler)) return CheckListItems(c, line, k);
  return false;
}
