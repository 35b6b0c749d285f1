// textDocument/documentSymbol and textDocument/foldingRange: the global
// part, and each section with the names it defines, its menus (with their
// items) and its expansions (with their text lines).
#include <cstring>
#include <string>

#include "profile_reading.h"
#include "requests.h"

namespace klsp {

namespace {

using nlohmann::json;

// LSP SymbolKind values.
constexpr int kSymbolModule = 2;
constexpr int kSymbolNamespace = 3;
constexpr int kSymbolField = 8;
constexpr int kSymbolFunction = 12;
constexpr int kSymbolConstant = 14;
constexpr int kSymbolObject = 19;

// The kind is tested first because line.keyword is read only for keyword lines.
bool Is(const ProfileLine& line, const char* keyword) {
  return line.kind == ProfileLine::kKeyword && std::strcmp(line.keyword->keyword, keyword) == 0;
}

// Both lines are included, and last must be an existing line, as its length gives the end.
Span Lines(const Document& doc, size_t first, size_t last) {
  return Span{{first, 0}, {last, doc.Line(last).size()}};
}

// The protocol does not allow an empty symbol name, so the detail stands in, as for a MENU line
// without a value. The empty children array is there for callers to append to.
json Symbol(const FeatureContext& context, std::string name, std::string detail, int kind, Span range, Span selection) {
  if (name.empty()) name = detail;
  return {{"name", DisplayText(name)},
          {"detail", detail},
          {"kind", kind},
          {"range", context.doc.RangeJson(range, context.encoding)},
          {"selectionRange", context.doc.RangeJson(selection, context.encoding)},
          {"children", json::array()}};
}

// Only trailing blanks go; a text of nothing but blanks becomes empty.
std::string Trimmed(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// A MENU or EXPAND_KEYWORD line and the lines after it that belong to it
// (MENUITEM; EXPAND_REPLACE and EXPAND_MACRO), as one symbol.
struct Group {
  // The head opens a group and the members join it. member2 may be null and must be tested before
  // it is compared.
  const char* head;
  const char* member1;
  const char* member2;
  int kind;
  int memberKind;
};
constexpr Group kGroups[] = {
    {"MENU", "MENUITEM", nullptr, kSymbolObject, kSymbolField},
    {"EXPAND_KEYWORD", "EXPAND_REPLACE", "EXPAND_MACRO", kSymbolFunction, kSymbolField},
};

json SectionSymbol(const FeatureContext& context, const ProfileReading& r, size_t index) {
  const Document& doc = context.doc;
  const ProfileSection& s = r.sections[index];
  const ProfileLine& head = r.lines[s.line];
  // The selection is the header line alone, which keeps it inside the full range, as the protocol
  // requires.
  json symbol = Symbol(context, Trimmed(PieceText(doc, s.line, head.value)), head.keyword->keyword, kSymbolNamespace,
                       Lines(doc, s.line, s.lastLine), Lines(doc, s.line, s.line));
  for (const SectionName& n : s.names) {
    Span word{{s.line, n.word.start}, {s.line, n.word.end}};
    symbol["children"].push_back(Symbol(context, n.name, "pattern", kSymbolConstant, word, word));
  }
  // This points into the children array, where appending can move the elements. It stays valid
  // because it is set again right after each append there, while members go into the open symbol's
  // own children.
  json* open = nullptr;
  const Group* group = nullptr;
  for (size_t i = s.line + 1; i <= s.lastLine; ++i) {
    const ProfileLine& l = r.lines[i];
    if (l.kind != ProfileLine::kKeyword) continue;
    std::string value = Trimmed(PieceText(doc, i, l.value));
    const Group* starts = nullptr;
    for (const Group& g : kGroups) {
      if (Is(l, g.head)) starts = &g;
    }
    if (starts != nullptr) {
      // Set together with open, so group is never null where the branch below uses it.
      group = starts;
      symbol["children"].push_back(Symbol(context, value, l.keyword->keyword, starts->kind, Lines(doc, i, i), Lines(doc, i, i)));
      open = &symbol["children"].back();
    } else if (open != nullptr && (Is(l, group->member1) || (group->member2 != nullptr && Is(l, group->member2)))) {
      (*open)["range"]["end"] = doc.PositionJson(Pos{i, doc.Line(i).size()}, context.encoding);
      (*open)["children"].push_back(Symbol(context, value, l.keyword->keyword, group->memberKind, Lines(doc, i, i), Lines(doc, i, i)));
    }
  }
  return symbol;
}

// The global part: its first and last lines that are not blank, or false.
bool GlobalPart(const ProfileReading& r, size_t* first, size_t* last) {
  // Without any section the whole document is the global part. If all its lines are blank, first
  // and last are left untouched.
  size_t end = r.sections.empty() ? r.lines.size() : r.sections[0].line;
  bool found = false;
  for (size_t i = 0; i < end; ++i) {
    if (r.lines[i].kind == ProfileLine::kBlank) continue;
    if (!found) *first = i;
    *last = i;
    found = true;
  }
  return found;
}

}  // namespace

json DocumentSymbols(const FeatureContext& context) {
  ProfileReading r = ReadProfileLines(context.doc);
  json symbols = json::array();
  size_t first = 0, last = 0;
  if (GlobalPart(r, &first, &last)) {
    symbols.push_back(Symbol(context, "global settings", "before the first section", kSymbolModule,
                             Lines(context.doc, 0, last), Lines(context.doc, first, first)));
  }
  for (size_t i = 0; i < r.sections.size(); ++i) symbols.push_back(SectionSymbol(context, r, i));
  return symbols;
}

json FoldingRanges(const FeatureContext& context) {
  ProfileReading r = ReadProfileLines(context.doc);
  json ranges = json::array();
  // A range of one line has nothing to fold and is left out.
  auto add = [&ranges](size_t first, size_t last) {
    if (last > first) ranges.push_back({{"startLine", first}, {"endLine", last}, {"kind", "region"}});
  };
  size_t first = 0, last = 0;
  // Unlike the outline symbol, the fold starts at the first line that is not blank, so its visible
  // line has content.
  if (GlobalPart(r, &first, &last)) add(first, last);
  for (const ProfileSection& s : r.sections) add(s.line, s.lastLine);
  return ranges;
}

}  // namespace klsp
