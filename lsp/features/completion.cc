// textDocument/completion: the keywords that may stand at the start of a
// line where the cursor is, the names before a keyword's '=' and the values
// after it.  Nothing is offered that the compiler would reject there: the
// keywords are those the reference lets stand in the place (the global
// part, a section, after a DISK line, inside a menu or an expansion), and a
// value word is offered only when the line with it compiles without a
// message (the line is compiled on its own, in a section when it needs one).
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "compile_text.h"
#include "hints.h"
#include "keys.h"
#include "profile_reading.h"
#include "reference.h"
#include "reference_entries.h"
#include "requests.h"
#include "value_words.h"
#include "vocabulary.h"

namespace klsp {

namespace {

using nlohmann::json;

// LSP CompletionItemKind values.
constexpr int kKindValue = 12;
constexpr int kKindKeyword = 14;
constexpr int kKindColor = 16;
constexpr int kKindEnumMember = 20;

// What the lines above the cursor's line have set up.
struct Place {
  int section = -1;            // -1: the global part
  bool disk = false;           // a DISK line stands above
  bool menu = false;           // a MENU line above in this section (a MENUITEM may follow)
  bool expansion = false;      // an EXPAND_KEYWORD line above in this section
  bool inputKeywords = false;  // an INPUT_KEYWORDS line above in this section
  std::vector<std::pair<std::string, size_t>> baseNames;  // names a BASE_EXTENSION may copy, and their lines
};

bool Is(const ProfileLine& line, const char* keyword) {
  return line.kind == ProfileLine::kKeyword && std::strcmp(line.keyword->keyword, keyword) == 0;
}

Place PlaceBefore(const Document& doc, const ProfileReading& r, size_t lineIndex) {
  Place place;
  place.section = lineIndex > 0 ? r.lines[lineIndex - 1].section : -1;
  for (size_t i = 0; i < lineIndex; ++i) {
    const ProfileLine& l = r.lines[i];
    if (l.kind != ProfileLine::kKeyword) continue;
    bool here = l.section == place.section && place.section >= 0;
    bool reset = UpperCased(PieceText(doc, i, l.value)).rfind("_RESET", 0) == 0;
    if (Is(l, "DISK") && !l.value.empty()) place.disk = true;
    // A line without a value changes nothing.
    if (!here || l.value.empty()) continue;
    if (Is(l, "MENU")) place.menu = !reset;
    if (Is(l, "EXPAND_KEYWORD")) place.expansion = !reset;
    if (Is(l, "INPUT_KEYWORDS")) place.inputKeywords = true;
  }
  if (place.section < 0) return place;
  std::set<std::string> own;
  for (const SectionName& n : r.sections[static_cast<size_t>(place.section)].names) own.insert(n.name);
  std::set<std::string> seen;
  for (int s = place.section - 1; s >= 0; --s) {
    for (const SectionName& n : r.sections[static_cast<size_t>(s)].names) {
      // A name that is not UTF-8 cannot be offered as it is written.
      if (own.count(n.name) != 0 || !ValidUtf8(n.name) || !seen.insert(n.name).second) continue;
      place.baseNames.emplace_back(n.name, r.sections[static_cast<size_t>(s)].line);
    }
  }
  std::sort(place.baseNames.begin(), place.baseNames.end());
  return place;
}

// Whether the reference lets the keyword stand in the place.
bool MayStand(const ProfileKeyword& k, const Place& place) {
  const KeywordEntry* e = EntryOf(k);
  if (e == nullptr) return false;
  bool section = place.section >= 0;
  switch (e->where) {
    case Where::kRetired: return false;
    case Where::kDisk: return place.disk;
    case Where::kAnywhere:
    case Where::kBoth: return true;
    case Where::kSection: break;
  }
  if (!section) return false;
  std::string_view name = k.keyword;
  if (name == "MENUITEM") return place.menu;
  if (name == "EXPAND_REPLACE" || name == "EXPAND_MACRO") return place.expansion;
  if (name == "INPUT_MACRO") return place.inputKeywords;
  if (name == "BASE_EXTENSION") return !place.baseNames.empty();
  return true;
}

json Item(const FeatureContext& context, size_t line, Piece replaced, const std::string& label, int kind,
          const std::string& detail) {
  json item = {{"label", label}, {"kind", kind}, {"detail", detail}};
  item["textEdit"] = {{"range", context.doc.RangeJson(Span{{line, replaced.start}, {line, replaced.end}}, context.encoding)},
                      {"newText", label}};
  return item;
}

json KeywordItems(const FeatureContext& context, const ProfileReading& r, size_t line, Piece word) {
  Place place = PlaceBefore(context.doc, r, line);
  json items = json::array();
  std::set<std::string> offered;
  for (const ProfileKeyword* k = ProfileKeywords(); k->keyword != nullptr; ++k) {
    if (!offered.insert(k->keyword).second || !MayStand(*k, place)) continue;
    json item = Item(context, line, word, k->keyword, kKindKeyword, KeywordSummary(k->keyword));
    item["documentation"] = {{"kind", "markdown"}, {"value", KeywordReference(k->keyword)}};
    items.push_back(item);
  }
  return items;
}

bool IsValueDelimiter(char ch) { return ch == ' ' || ch == '\t' || ch == ',' || ch == '|'; }

// The word around byte `at` of the text (delimited by blanks, commas, '|').
Piece WordAt(std::string_view text, size_t at, size_t from) {
  size_t start = std::min(at, text.size());
  while (start > from && !IsValueDelimiter(text[start - 1])) --start;
  size_t end = std::min(at, text.size());
  while (end < text.size() && !IsValueDelimiter(text[end])) ++end;
  return Piece{start, end};
}

// Whether the line compiles without a message (a warning included), after
// the setup lines.
bool Accepted(const std::string& setup, const std::string& line) {
  Compilation c = CompileText(setup + line + "\n");
  unsigned long number = static_cast<unsigned long>(std::count(setup.begin(), setup.end(), '\n')) + 1;
  return std::none_of(c.messages.begin(), c.messages.end(),
                      [number](const Message& m) { return m.line == number; });
}

// Value words of a keyword that takes a fixed set, each kept only when the
// line written with it compiles without a message.
json ValueItems(const FeatureContext& context, const ProfileLine& l, size_t line, size_t at, const Place& place) {
  std::string_view text = context.doc.Line(line);
  size_t from = l.value.start;
  Piece word = WordAt(text, at, from);
  const KeywordEntry* entry = EntryOf(*l.keyword);
  // The line is compiled on its own: in a section, or after a DISK line, where it needs one.
  std::string setup = entry == nullptr                ? ""
                      : entry->where == Where::kSection ? "EXTENSION = X\n"
                      : entry->where == Where::kDisk    ? "DISK = C\n"
                                                        : "";
  std::string after(text.substr(word.end, l.value.end - std::min(word.end, l.value.end)));
  json items = json::array();
  ValueContext vc{l.keyword, std::string(text.substr(from, word.start - from)), place.baseNames};
  for (const ValueWord& w : ValueWords(vc)) {
    Piece replaced = w.replacesFrom != std::string::npos ? Piece{from + w.replacesFrom, word.end} : word;
    if (w.checked && !Accepted(setup, std::string(text.substr(0, replaced.start)) + w.word + after)) continue;
    items.push_back(Item(context, line, replaced, w.word, w.colour ? kKindColor : kKindValue, w.detail));
    if (!w.documentation.empty()) items.back()["documentation"] = w.documentation;
  }
  return items;
}

json NameItems(const FeatureContext& context, const ProfileLine& l, size_t line, size_t at) {
  std::string_view text = context.doc.Line(line);
  Piece word = l.name.empty() ? Piece{at, at} : l.name;
  if (at < word.start || at > word.end) return json::array();
  if (std::strcmp(l.keyword->keyword, "X-COLOUR") != 0) word = WordAt(text, at, word.start);
  json items = json::array();
  for (const ValueWord& w : NameWords(*l.keyword)) {
    items.push_back(Item(context, line, word, w.word, w.colour ? kKindColor : kKindEnumMember, w.detail));
    if (!w.documentation.empty()) items.back()["documentation"] = w.documentation;
  }
  return items;
}

}  // namespace

json Completion(const FeatureContext& context, Pos pos) {
  json list = {{"isIncomplete", false}, {"items", json::array()}};
  if (pos.line >= context.doc.LineCount()) return list;
  ProfileReading r = ReadProfileLines(context.doc, pos.line + 1);
  const ProfileLine& l = r.lines[pos.line];
  std::string_view text = context.doc.Line(pos.line);
  size_t at = std::min(pos.byte, text.size());
  std::string_view prefix = text.substr(0, at);
  if (prefix.find("/*") != std::string_view::npos || l.kind == ProfileLine::kComment ||
      l.kind == ProfileLine::kTooLong) {
    return list;
  }
  // At the start of the line, or in its first word: the keywords.
  size_t first = prefix.find_first_not_of(" \t");
  bool inFirstWord = first == std::string_view::npos ||
                     prefix.find_first_of(" \t=", first) == std::string_view::npos;
  if (inFirstWord) {
    Piece word = l.word.empty() ? Piece{at, at} : l.word;
    if (at < word.start || at > word.end) word = Piece{at, at};
    list["items"] = KeywordItems(context, r, pos.line, word);
    return list;
  }
  if (l.kind != ProfileLine::kKeyword) return list;
  if (l.equals == std::string::npos || at <= l.equals) {
    if (TakesName(*l.keyword) && at > l.word.end) list["items"] = NameItems(context, l, pos.line, at);
    return list;
  }
  ProfileLine value = l;
  value.value.start = std::min(value.value.start, at);  // the cursor in the blanks after the '='
  list["items"] = ValueItems(context, value, pos.line, at, PlaceBefore(context.doc, r, pos.line));
  return list;
}

}  // namespace klsp
