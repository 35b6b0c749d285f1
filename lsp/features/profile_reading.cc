#include "profile_reading.h"

#include <algorithm>
#include <cstring>

#include "compiler.h"
#include "format.h"
#include "kcommon.h"
#include "reference_entries.h"

namespace klsp {

namespace {

constexpr size_t kKeywordLimit = 80;  // characters of the first word the compiler looks up

// For each character of the tab-expanded line, the byte of the line as
// written it comes from (the blanks of a tab all come from the tab).
std::vector<size_t> ExpansionMap(std::string_view raw) {
  std::vector<size_t> map;
  map.reserve(raw.size() + 8);
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\t') {
      map.push_back(i);
      continue;
    }
    size_t stop = (map.size() / 8 + 1) * 8;
    while (map.size() < stop) map.push_back(i);
  }
  map.push_back(raw.size());
  return map;
}

bool IsWordEnd(char ch) { return ch == '\0' || ch == ' ' || ch == '\t' || ch == '='; }

// The line's structure, read from the expanded line `e` (its comment cut);
// positions are mapped back through `map`.
void ReadStructure(const char* e, const std::vector<size_t>& map, ProfileLine* out) {
  auto raw = [&map](size_t i) { return map[i < map.size() ? i : map.size() - 1]; };
  auto rawEnd = [&map, &raw](size_t i) { return i == 0 ? 0 : raw(i - 1) + 1; };
  auto piece = [&](size_t from, size_t to) { return Piece{raw(from), to == from ? raw(from) : rawEnd(to)}; };

  size_t first = 0;
  while (e[first] == ' ' || e[first] == '\t') ++first;
  if (e[first] == '\0') return;
  size_t end = first;
  while (!IsWordEnd(e[end])) ++end;
  out->word = piece(first, end);
  if (e[first] == '*') {
    out->kind = ProfileLine::kComment;
    return;
  }
  std::string keyword = UpperCased(std::string_view(e + first, std::min(end - first, kKeywordLimit)));
  out->keyword = end > first ? FindKeyword(keyword.data(), keyword.size()) : nullptr;
  if (out->keyword == nullptr) {
    out->kind = ProfileLine::kUnknown;
    return;
  }
  out->kind = ProfileLine::kKeyword;
  size_t p = end;
  while (e[p] == ' ') ++p;
  // A '=' alone is the '=' (a name cannot begin with one: S-= is the key).
  bool equalsNext = e[p] == '=' && (e[p + 1] == ' ' || e[p + 1] == '\0');
  if (TakesName(*out->keyword) && e[p] != '\0' && !equalsNext) {
    // X-COLOUR's name runs to the '=' (LIGHT GREY); the others' to a blank.
    bool toEquals = std::strcmp(out->keyword->keyword, "X-COLOUR") == 0;
    size_t n = p;
    while (e[n] != '\0' && (toEquals ? e[n] != '=' : e[n] != ' ' && e[n] != '\t')) ++n;
    size_t nameEnd = n;
    while (toEquals && nameEnd > p && e[nameEnd - 1] == ' ') --nameEnd;
    out->name = piece(p, nameEnd);
    p = n;
    while (e[p] == ' ') ++p;
  }
  if (e[p] != '=') return;
  out->equals = raw(p);
  size_t v = p + 1;
  while (e[v] == ' ') ++v;
  out->value = piece(v, std::strlen(e));
}

ProfileLine ReadOne(std::string_view text, LineState& state) {
  ProfileLine line;
  text = text.substr(0, text.find('\0'));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.empty()) return line;
  line.tab = text.find('\t') != std::string_view::npos;
  // A longer line is read as more than one: its first part is too long.
  if (text.size() > LineState::kMaxLine) {
    line.kind = ProfileLine::kTooLong;
    return line;
  }
  std::string copy(text);
  if (!state.Load(copy.c_str(), copy.size())) {
    line.kind = ProfileLine::kTooLong;
    return line;
  }
  state.CutComment();
  ReadStructure(state.line, ExpansionMap(text), &line);
  return line;
}

// The names an EXTENSION line defines, as Extension() in the compiler cuts
// and keeps them.
void ReadNames(std::string_view line, Piece value, ProfileSection* section) {
  std::string_view v = line.substr(value.start, value.end - value.start);
  // A quoted value is read without its quotes (StripQuotes).
  size_t offset = value.start;
  if (!v.empty() && (v[0] == '"' || v[0] == '\'')) {
    char quote = v[0];
    v.remove_prefix(1);
    ++offset;
    size_t close = v.find(quote);
    if (close != std::string_view::npos) v = v.substr(0, close);
  }
  size_t i = 0;
  while (i < v.size()) {
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t' || v[i] == ',')) ++i;
    size_t start = i;
    while (i < v.size() && v[i] != ' ' && v[i] != '\t' && v[i] != ',') ++i;
    if (i == start) break;
    std::string_view token = v.substr(start, i - start);
    // "C." and "C.*" name C; ".*" names nothing (the compiler reports it).
    size_t dot = token.find('.');
    if (token.size() > 1 && dot != std::string_view::npos && (dot + 1 == token.size() || token[dot + 1] == '*')) {
      if (dot == 0) continue;
      token = token.substr(0, dot);
    }
    if (token.size() > kformat::kMaxNameLength) continue;
    section->names.push_back({UpperCased(token), Piece{offset + start, offset + start + token.size()}});
  }
}

}  // namespace


namespace {

// The length of the valid UTF-8 sequence at text[i], or 0.
size_t SequenceAt(std::string_view text, size_t i) {
  auto byte = [&text](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
  unsigned lead = byte(i);
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || (n == 2 && lead < 0xC2) || (n == 4 && lead > 0xF4)) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  unsigned second = byte(i + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F)) {
    return 0;  // overlong, a surrogate, or beyond U+10FFFF
  }
  return n;
}

}  // namespace

bool ValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = SequenceAt(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string DisplayText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t n = SequenceAt(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool TakesName(const ProfileKeyword& keyword) {
  static const char* const kNamed[] = {"COLOUR", "X-COLOUR", "KEY", "STRING", "SYNONYM", "FONT"};
  for (const char* named : kNamed) {
    if (std::strcmp(keyword.keyword, named) == 0) return true;
  }
  return false;
}

const KeywordEntry* EntryOf(const ProfileKeyword& keyword) {
  for (const KeywordEntry* e = kKeywordEntries; e->keyword != nullptr; ++e) {
    if (std::strcmp(e->keyword, keyword.keyword) == 0) return e;
  }
  return nullptr;
}

ProfileReading ReadProfileLines(const Document& doc, size_t lines) {
  ProfileReading r;
  size_t count = std::min(lines, doc.LineCount());
  r.lines.reserve(count);
  LineState state;
  for (size_t i = 0; i < count; ++i) {
    ProfileLine line = ReadOne(doc.Line(i), state);
    bool starts = line.kind == ProfileLine::kKeyword &&
                  (std::strcmp(line.keyword->keyword, "EXTENSION") == 0 ||
                   std::strcmp(line.keyword->keyword, "FILE_PATTERN") == 0);
    if (starts) {
      ProfileSection section;
      section.line = section.lastLine = i;
      if (line.equals != std::string::npos) ReadNames(doc.Line(i), line.value, &section);
      std::string_view v = PieceText(doc, i, line.value);
      section.allExtensions = v == "*";
      r.sections.push_back(std::move(section));
    }
    line.section = static_cast<int>(r.sections.size()) - 1;
    if (!r.sections.empty() && line.kind != ProfileLine::kBlank) r.sections.back().lastLine = i;
    r.lines.push_back(line);
  }
  return r;
}

}  // namespace klsp
