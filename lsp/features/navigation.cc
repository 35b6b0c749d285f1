// textDocument/definition, prepareRename and rename: from a BASE_EXTENSION
// value to the EXTENSION line that defines the name, from a KEY line to the
// earlier binding of the same key that it replaces, and the renaming of an
// extension name in its EXTENSION and BASE_EXTENSION lines.
#include <cstring>
#include <string>
#include <vector>

#include "compiler.h"
#include "format.h"
#include "keys.h"
#include "profile_reading.h"
#include "requests.h"

namespace klsp {

namespace {

using nlohmann::json;

bool Is(const ProfileLine& line, const char* keyword) {
  return line.kind == ProfileLine::kKeyword && std::strcmp(line.keyword->keyword, keyword) == 0;
}

bool Within(Piece piece, size_t at) { return !piece.empty() && at >= piece.start && at <= piece.end; }

json Location(const FeatureContext& context, size_t line, Piece piece) {
  return {{"uri", context.uri},
          {"range", context.doc.RangeJson(Span{{line, piece.start}, {line, piece.end}}, context.encoding)}};
}

// One place an extension name is written: a name of an EXTENSION line, or
// the value of a BASE_EXTENSION line (which names it exactly, as the
// compiler looks it up).
struct NameUse {
  std::string name;
  size_t line;
  Piece word;
};

std::vector<NameUse> NameUses(const Document& doc, const ProfileReading& r) {
  std::vector<NameUse> uses;
  for (const ProfileSection& s : r.sections) {
    for (const SectionName& n : s.names) uses.push_back({n.name, s.line, n.word});
  }
  for (size_t i = 0; i < r.lines.size(); ++i) {
    const ProfileLine& l = r.lines[i];
    if (Is(l, "BASE_EXTENSION") && !l.value.empty()) uses.push_back({UpperCased(PieceText(doc, i, l.value)), i, l.value});
  }
  return uses;
}

const NameUse* UseAt(const std::vector<NameUse>& uses, Pos pos) {
  for (const NameUse& u : uses) {
    if (u.line == pos.line && Within(u.word, pos.byte) && u.name != "*") return &u;
  }
  return nullptr;
}

// The KEY line's scope: the global part and the all-extensions sections
// bind for every file (-1), another section for its files.
int KeyScope(const ProfileReading& r, const ProfileLine& l) {
  if (l.section < 0 || r.sections[static_cast<size_t>(l.section)].allExtensions) return -1;
  return l.section;
}

json KeyDefinition(const FeatureContext& context, const ProfileReading& r, size_t line) {
  const ProfileLine& l = r.lines[line];
  uint32_t code = KeyNameToCode(UpperCased(PieceText(context.doc, line, l.name)).c_str());
  if (code == 0 || l.equals == std::string::npos) return nullptr;
  int scope = KeyScope(r, l);
  for (size_t i = line; i-- > 0;) {
    const ProfileLine& k = r.lines[i];
    if (!Is(k, "KEY") || k.equals == std::string::npos || KeyScope(r, k) != scope) continue;
    if (KeyNameToCode(UpperCased(PieceText(context.doc, i, k.name)).c_str()) == code) return Location(context, i, k.name);
  }
  return nullptr;
}

// Why the new name cannot stand in place of the old one, or "".
std::string InvalidName(const std::string& name, const std::string& old, const std::vector<NameUse>& uses) {
  if (name.empty()) return "the new name is empty";
  if (name.size() > kformat::kMaxNameLength) {
    return "the new name is longer than " + std::to_string(kformat::kMaxNameLength) + " characters";
  }
  for (char ch : name) {
    auto u = static_cast<unsigned char>(ch);
    if (u <= ' ' || u >= 0x7F || std::strchr(",=\"'*./", ch) != nullptr) {
      // Named in words where the character itself would not show.
      std::string what = u == ' '               ? "a blank"
                         : u < ' ' || u == 0x7F ? "a control character"
                         : u > 0x7F             ? "a character beyond ASCII"
                                                : "'" + std::string(1, ch) + "'";
      return "the new name may not hold " + what +
             ": a name is one word of ASCII letters, digits and signs other than , = \" ' * . /";
    }
  }
  std::string upper = UpperCased(name);
  if (upper == old) return "";
  for (const NameUse& u : uses) {
    if (u.name == upper) return "the name " + upper + " is defined already: the sections would merge";
  }
  return "";
}

}  // namespace

json Definition(const FeatureContext& context, Pos pos) {
  if (pos.line >= context.doc.LineCount()) return nullptr;
  ProfileReading r = ReadProfileLines(context.doc, pos.line + 1);
  const ProfileLine& l = r.lines[pos.line];
  if (Is(l, "KEY") && Within(l.name, pos.byte)) return KeyDefinition(context, r, pos.line);
  if (!Is(l, "BASE_EXTENSION") || !Within(l.value, pos.byte)) return nullptr;
  // The section that defined the name last before the line owns it.
  std::string name = UpperCased(PieceText(context.doc, pos.line, l.value));
  for (size_t s = r.sections.size(); s-- > 0;) {
    if (r.sections[s].line >= pos.line) continue;
    for (const SectionName& n : r.sections[s].names) {
      if (n.name == name) return Location(context, r.sections[s].line, n.word);
    }
  }
  return nullptr;
}

json PrepareRename(const FeatureContext& context, Pos pos) {
  ProfileReading r = ReadProfileLines(context.doc);
  std::vector<NameUse> uses = NameUses(context.doc, r);
  const NameUse* use = UseAt(uses, pos);
  if (use == nullptr) return nullptr;
  return {{"range", context.doc.RangeJson(Span{{use->line, use->word.start}, {use->line, use->word.end}}, context.encoding)},
          {"placeholder", DisplayText(PieceText(context.doc, use->line, use->word))}};
}

json Rename(const FeatureContext& context, Pos pos, const std::string& newName, std::string* error) {
  ProfileReading r = ReadProfileLines(context.doc);
  std::vector<NameUse> uses = NameUses(context.doc, r);
  const NameUse* use = UseAt(uses, pos);
  if (use == nullptr) {
    *error = "no extension name here: rename works on the names of EXTENSION, FILE_PATTERN and BASE_EXTENSION lines";
    return nullptr;
  }
  std::string old = use->name;
  *error = InvalidName(newName, old, uses);
  if (!error->empty()) return nullptr;
  json edits = json::array();
  std::vector<std::string> lines;
  for (const NameUse& u : uses) {
    if (u.name != old) continue;
    edits.push_back({{"range", context.doc.RangeJson(Span{{u.line, u.word.start}, {u.line, u.word.end}}, context.encoding)},
                     {"newText", newName}});
  }
  // Every changed line must stay within the compiler's line limit.
  for (const NameUse& u : uses) {
    if (u.name != old) continue;
    std::string text(context.doc.Line(u.line));
    text.replace(u.word.start, u.word.end - u.word.start, newName);
    LineState state;
    if (!state.Load(text.c_str(), text.size())) {
      *error = "line " + std::to_string(u.line + 1) + " would pass the limit of 192 characters";
      return nullptr;
    }
  }
  return {{"changes", {{context.uri, edits}}}};
}

}  // namespace klsp
