// The source view: every setting the editor takes from the compiled profile
// written back as the profile line that gives it.  Each value is written in
// the first form that kprofile's reading rules (reading.h) read back as the
// value; a value that no line gives is named in a comment instead.
#include "source.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "dump.h"
#include "effective.h"
#include "global.h"
#include "keys.h"
#include "names.h"
#include "reading.h"
#include "records.h"
#include "view.h"

using namespace kformat;

namespace kprodump {

using namespace kpro;
using reading::CommaListItems;
using reading::CommentEscapeOf;
using reading::DiskDrives;
using reading::ExtensionNames;
using reading::FirstLine;
using reading::FormOptions;
using reading::HighlightItems;
using reading::IndentItems;
using reading::InputItems;
using reading::NameOfToken;
using reading::StripQuotes;
using reading::Upper;
using reading::ValueForms;

namespace {

std::string Num(int64_t n) { return std::to_string(n); }

// A text for a comment: quoted and cut short.
std::string Shown(std::string_view text) {
  constexpr size_t kShown = 40;
  return Quote(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
}

bool StartsWith(std::string_view s, std::string_view start) { return s.substr(0, start.size()) == start; }
bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

std::vector<std::string> Owned(const std::vector<std::string_view>& views) {
  return std::vector<std::string>(views.begin(), views.end());
}

// Forms of a value read by quote removal, whatever follows the value.
const FormOptions kWholeValue = {true, true};

// Forms a value may take when something follows it on the line: closed quotes.
std::vector<std::string> ClosedForms(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& f : ValueForms(text, {})) {
    reading::Unquoted u = StripQuotes(f);
    if (u.quoted && u.closed && u.end == f.size()) out.push_back(f);
  }
  return out;
}

// Forms of a DEFAULT_EXT or CONDITIONALS value, which the compiler copies as
// written, from the value's first character, as long as the value is: the
// usual forms, and a text between quotes left as it is (an escape there
// shortens the value and so keeps the character before it in the copy).
std::vector<std::string> CommaListForms(const std::string& text) {
  std::vector<std::string> forms = ValueForms(text, {false, true});
  for (char q : {'"', '\''}) {
    // Each escaped quote of the text shortens the value by one: as many
    // characters after the text make up for them.
    size_t escapes = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) escapes += text[i] == '\\' && text[i + 1] == q;
    std::string pad(escapes, 'X');
    std::string open = std::string(1, q) + text + pad;
    forms.insert(forms.end(), {open + q, open});
  }
  return forms;
}

// A DEFAULT_EXT or CONDITIONALS line; a value without blanks may also stand
// against the '=', where its first blank ends it and a double quote after
// that may keep a "/*" of the value from starting a comment.
std::string CommaListLine(const std::string& keyword, const std::vector<std::string>& items) {
  std::string text = Join(items, ",");
  std::string line = FirstLine(keyword + " = ", CommaListForms(text),
                               [&](const std::string& f) { return CommaListItems(f) == items; });
  std::string attached = keyword + " =" + text + " \"";
  if (line.empty() && !text.empty() && text.find(' ') == std::string::npos && text[0] != '"' && text[0] != '\'' &&
      reading::ReadsWhole(attached) && CommaListItems(text) == items)
    line = attached;
  return line;
}

// "KEYWORD = form" with the first form that reads whole and that `accepts`;
// failing that, a form without blanks against the '=' ("KEYWORD =form"):
// the value's first blank then ends it, and a double quote after that blank
// may keep a "/*" of the value from starting a comment (the form left open
// there also takes a value that ends with a backslash).
template <typename Accepts>
std::string ValueLine(const std::string& keyword, const std::vector<std::string>& forms, Accepts accepts) {
  std::string line = FirstLine(keyword + " = ", forms, accepts);
  for (size_t i = 0; line.empty() && i < forms.size(); ++i) {
    const std::string& f = forms[i];
    if (f.find(' ') != std::string::npos) continue;
    std::string attached = keyword + " =" + f + " \"";
    if (reading::ReadsWhole(attached) && accepts(f)) line = attached;
  }
  return line;
}

// GetValue's result for a written value: quotes removed, upper-cased when
// the keyword's line is (every keyword after DEFAULT_EXT in the dispatch).
std::string ValueOf(const std::string& form, bool upper) {
  return StripQuotes(upper ? Upper(form) : form).text;
}

// One expansion entry of a list, with what it resolves to.
struct Expansion {
  std::string keyword;
  int32_t length = 0;
  bool macro = false;
  uint32_t text = 0;  // file offset of its first text line, 0 none
  std::vector<std::string_view> lines;
  int32_t segments[3] = {};
  int32_t markers[3] = {};
  reading::MarkerAnalysis analysis;  // of its keyword as a first keyword

  bool Leads() const {
    return analysis.length > 0 && analysis.length == length && std::equal(segments, segments + 3, analysis.segments) &&
           std::equal(markers, markers + 3, analysis.markers);
  }
  bool SameMarkers(const reading::MarkerAnalysis& a) const {
    return std::equal(segments, segments + 3, a.segments) && std::equal(markers, markers + 3, a.markers);
  }
  bool Follows() const { return length == static_cast<int32_t>(keyword.size()) && !StartsWith(keyword, " "); }
};

class SourceWriter {
 public:
  explicit SourceWriter(const Profile& p) : p_(p), b_(p.bytes()), g_(ReadGlobalPart(p)) {}

  Source Run() {
    Put("* Profile recovered from a compiled profile by kprodump " + std::string(kVersion) + ".");
    Global();
    Extensions();
    return std::move(out_);
  }

 private:
  void Put(const std::string& line) { out_.text += line + "\n"; }
  void Unreachable(const std::string& what) {
    out_.unreachable.push_back(what);
    Put(kUnreachableMark + what);
  }
  // Puts the line, or names `what` as unreachable when there is none.
  bool PutLine(const std::string& line, const std::string& what) {
    if (line.empty()) {
      Unreachable(what);
      return false;
    }
    Put(line);
    return true;
  }

  uint32_t Target(uint32_t holder, int32_t value) const {
    uint32_t t = 0;
    ResolveRelative(holder, value, p_.size(), &t);
    return t;
  }
  std::string_view TextAt(uint32_t offset) const {
    std::string_view text;
    b_.Text(offset, &text);
    return text;
  }
  std::string_view StringOf(uint32_t holder, int32_t value) const { return TextAt(Target(holder, value)); }

  // A KEYWORD = value line whose value is read with quote removal.
  std::string WholeValueLine(const std::string& keyword, std::string_view value, bool upper) {
    if (upper && reading::HasLowerCase(value)) return "";
    return ValueLine(keyword, ValueForms(value, kWholeValue),
                     [&](const std::string& f) { return ValueOf(f, upper) == value; });
  }

  void Global();
  void GlobalSwitches();
  void GlobalSettings();
  void Colours();
  void Strings();
  void GlobalKeys();
  void Disks();

  void Extensions();
  void Section(const Record& r, const std::vector<const NameEntry*>& names, const std::vector<std::string>& tokens);
  std::string ExtensionLine(const std::vector<std::string>& tokens, const std::vector<std::pair<std::string, uint32_t>>& expected);
  void Content(const Record& r);
  void Switches(const ExtensionFields& x);
  void Layout(const ExtensionFields& x);
  void Keys(const Record& r, const ExtensionFields& x);
  void Menus(const Record& r, const ExtensionFields& x);
  std::string MenuLine(bool item, const std::string& label, const std::string& command);
  void KeywordRun(const char* keyword, const std::vector<std::string_view>& words);
  std::string RunLine(const char* keyword, const std::vector<std::string>& words);
  std::string TagsLine(const std::vector<std::string_view>& items);
  std::string IndentLine(const char* keyword, const Record& r, int32_t value);
  void InputKeywords(const Record& r, const ExtensionFields& x);
  void StyleWords(const Record& r, const ExtensionFields& x);
  void Expansions(const Record& r, const ExtensionFields& x);
  bool ExpansionLine(const std::vector<const Expansion*>& keywords, const Expansion& group);
  std::string ExpandKeywordLine(const std::vector<std::string>& keywords);
  void TextLines(const Expansion& group);
  void FunctionIds(const Record& r, const ExtensionFields& x);
  void OpenFileIds(const Record& r, const ExtensionFields& x);
  std::string ConditionalsLine(const Record& r, const ExtensionFields& x);
  std::string FieldTemplateLine(const Record& r, const ExtensionFields& x);

  const Profile& p_;
  const Bytes& b_;
  GlobalPart g_;
  Source out_;
};

// --- The global part -------------------------------------------------------

void SourceWriter::Global() {
  GlobalSwitches();
  GlobalSettings();
  Colours();
  Strings();
  GlobalKeys();
  Disks();
}

void SourceWriter::GlobalSwitches() {
  if (g_.switches.value_or(0) == 0) return;
  Put("");
  Put("* Global switches");
  for (const SwitchWord* row = kGlobalSwitches; row->keyword != nullptr; ++row)
    if (*g_.switches & row->bit) Put(std::string(row->keyword) + " = " + row->setValue);
}

void SourceWriter::GlobalSettings() {
  if (!g_.settings) return;
  const kpro::GlobalSettings& s = *g_.settings;
  const kpro::GlobalSettings d = DefaultGlobalSettings();
  std::vector<std::string> lines;
  auto character = [&](const char* keyword, uint8_t c, uint8_t byDefault) {
    if (c == byDefault) return;
    std::string text = c == 0 ? std::string() : std::string(1, static_cast<char>(c));
    lines.push_back(FirstLine(std::string(keyword) + " = ", ValueForms(text, kWholeValue), [&](const std::string& f) {
      std::string v = ValueOf(f, true);
      return (v.empty() ? 0 : static_cast<uint8_t>(v[0])) == c;
    }));
    if (lines.back().empty()) lines.back() = kUnreachableMark + std::string(keyword) + " " + CharText(c);
  };
  auto number = [&](const char* keyword, int32_t n, int32_t byDefault) {
    if (n != byDefault) lines.push_back(std::string(keyword) + " = " + Num(n));
  };
  auto size = [&](const char* keyword, int32_t n, int32_t byDefault) {
    if (n != byDefault) lines.push_back(std::string(keyword) + " = " + CursorSizeName(static_cast<uint32_t>(n)));
  };
  character("LINEND_CHAR", s.linendChar, d.linendChar);
  character("ESCAPE_CHAR", s.escapeChar, d.escapeChar);
  character("NULL_CHAR", s.nullChar, d.nullChar);
  number("CMD_WINDOWSIZE", s.cmdWindowSize, d.cmdWindowSize);
  number("CMD_WINDOWWIDTH", s.cmdWindowWidth, d.cmdWindowWidth);
  if (s.bookmarkCount == 0) {
    lines.push_back(kUnreachableMark + std::string("BOOKMARKS 0 (the compiler refuses it)"));
  } else {
    number("BOOKMARKS", s.bookmarkCount, d.bookmarkCount);
  }
  number("FN_COMPLETION", s.completionThreshold, d.completionThreshold);
  size("CURSOR_REPLACE", s.cursorReplace, d.cursorReplace);
  size("CURSOR_INSERT", s.cursorInsert, d.cursorInsert);
  if (s.autoBookmarkFirst != d.autoBookmarkFirst || s.autoBookmarkSecond != d.autoBookmarkSecond)
    lines.push_back("AUTO_BOOKMARKS = " + Num(s.autoBookmarkFirst) + " " + Num(s.autoBookmarkSecond));
  if (lines.empty()) return;
  Put("");
  Put("* Screen, cursor and bookmarks");
  for (const std::string& l : lines) {
    if (l.rfind(kUnreachableMark, 0) == 0) {
      Unreachable(l.substr(std::strlen(kUnreachableMark)));
    } else {
      Put(l);
    }
  }
}

void SourceWriter::Colours() {
  bool heading = false;
  auto head = [&] {
    if (heading) return;
    Put("");
    Put("* Colours");
    heading = true;
  };
  for (int area = 0; area < colour::kAreaCount; ++area) {
    if (!g_.colours[area]) continue;
    head();
    std::string line = "COLOUR " + std::string(kColourAreaNames[area]) + " = " + AttributeText(*g_.colours[area]);
    Put(line);
  }
  for (const auto& [number, text] : g_.xColours) {
    head();
    std::string name = number == colour::kReverse ? kReverseName : ColourName(number);
    std::string line = "X-COLOUR " + name + " = " + std::string(text);
    // The colour is read as the first name its text starts with, so a double
    // quote may follow it: one that keeps a "/*" of the text from starting a
    // comment, where the text closes it after that.
    if (!reading::ReadsWhole(line)) line = "X-COLOUR " + name + "\" = " + std::string(text);
    if (text.empty() || text[0] == ' ' || !reading::ReadsWhole(line)) {
      Unreachable("X-COLOUR " + name + " " + Shown(text));
      continue;
    }
    Put(line);
  }
  if (g_.brackets) {
    head();
    const std::vector<std::string> items = Owned(*g_.brackets);
    std::string text;
    bool ok = true;
    for (size_t i = 0; i < items.size(); ++i) {
      std::string item;
      for (char c : items[i]) item += (c == ',' || c == ';') ? std::string("\\") + c : std::string(1, c);
      if (i + 1 < items.size() && EndsWith(item, "\\")) ok = false;
      text += (i ? "," : "") + item;
    }
    if (items.empty()) text = ",";
    std::string line;
    if (ok && !reading::HasLowerCase(text)) {
      line = FirstLine("BRACKETS = ", ValueForms(text, kWholeValue), [&](const std::string& f) {
        return reading::StringListItems(ValueOf(f, true), false) == items;
      });
    }
    PutLine(line, "BRACKETS " + Items(*g_.brackets));
  }
  if (g_.defaultExtensions) {
    head();
    const std::vector<std::string> items = Owned(*g_.defaultExtensions);
    std::string line = CommaListLine("DEFAULT_EXT", items);
    PutLine(line, "DEFAULT_EXT " + Items(*g_.defaultExtensions));
  }
}

void SourceWriter::Strings() {
  bool heading = false;
  for (uint32_t i = 0; i < strings::kSlotCount; ++i) {
    if (!g_.strings[i]) continue;
    if (!heading) {
      Put("");
      Put("* Strings and synonyms");
      heading = true;
    }
    std::string keyword = std::string(IsSynonymSlot(i) ? "SYNONYM " : "STRING ") + kGlobalStringSlots[i].keyword;
    PutLine(WholeValueLine(keyword, *g_.strings[i], false), keyword + " = " + Shown(*g_.strings[i]));
  }
}

// "KEYIN x" (any case, one character after the blank) is what a global KEY
// line stores as x alone.
bool ShortenedByKey(std::string_view command) {
  return command.size() == 7 && Upper(command.substr(0, 6)) == "KEYIN ";
}

std::string KeyLine(const std::string& name, std::string_view command) {
  return FirstLine("KEY " + name + " = ", ValueForms(command, kWholeValue),
                   [&](const std::string& f) { return StripQuotes(f).text == command; });
}

void SourceWriter::GlobalKeys() {
  if (g_.keys.empty()) return;
  Put("");
  Put("* Keys");
  std::set<uint32_t> done;
  auto key = [&](uint32_t code, std::string_view command) {
    if (!done.insert(code).second) return;
    std::string name = KeyName(code);
    if (ShortenedByKey(command)) {
      Unreachable("KEY " + name + " " + Shown(command) + " (a KEY line stores the character alone)");
      return;
    }
    PutLine(KeyLine(name, command), "KEY " + name + " " + Shown(command));
  };
  for (int i = 0; i < kKeyNameCount; ++i) {
    auto it = g_.keys.find(KeyNameTable[i].keyCode);
    if (it != g_.keys.end()) key(it->first, it->second);
  }
  for (const auto& [code, command] : g_.keys) key(code, command);
}

const char* LinendWord(uint32_t flags) { return LinendName(flags & disk::kLinendMask); }

void SourceWriter::Disks() {
  if (!g_.disks || g_.disks->empty()) return;
  Put("");
  Put("* Disks");
  const std::vector<DiskEntry>& drives = *g_.disks;
  auto diskLine = [&](const std::vector<char>& chosen) {
    std::vector<std::string> parts;
    for (char d : chosen) parts.emplace_back(1, d);
    std::string text = chosen.empty() ? "," : Join(parts, ", ");
    return FirstLine("DISK = ", ValueForms(text, kWholeValue),
                     [&](const std::string& f) { return DiskDrives(ValueOf(f, true)) == chosen; });
  };
  std::vector<char> all;
  for (const DiskEntry& d : drives) all.push_back(static_cast<char>(d.drive));
  // The first line names every drive, in the table's order.
  if (!PutLine(diskLine(all), "the disk table " + Quote(std::string(all.begin(), all.end())))) return;
  std::vector<uint32_t> flagValues;
  for (const DiskEntry& d : drives)
    if (d.flags != 0 && std::find(flagValues.begin(), flagValues.end(), d.flags) == flagValues.end())
      flagValues.push_back(d.flags);
  for (uint32_t flags : flagValues) {
    std::vector<char> chosen;
    for (const DiskEntry& d : drives)
      if (d.flags == flags) chosen.push_back(static_cast<char>(d.drive));
    // The first line left every drive selected.
    if (chosen != all && !PutLine(diskLine(chosen), "the drives " + Quote(std::string(chosen.begin(), chosen.end()))))
      continue;
    if (flags & disk::kLinendMask) Put(std::string("DISK_LINEND = ") + LinendWord(flags));
    if (flags & disk::kTabsOn) Put("DISK_TABS = ON");
    if (flags & disk::kEaOff) Put("DISK_EA = OFF");
  }
}

// --- Extension sections ----------------------------------------------------

// The token that gives a name its pattern flag, or "" when none does.
std::string NameToken(const NameEntry& n) {
  std::string name(n.name);
  if (name.empty() || reading::HasLowerCase(name) || name.find_first_of(" \t,") != std::string::npos) return "";
  uint32_t natural = NameOfToken(name).second;
  if (NameOfToken(name).first != name) return "";  // the compiler would cut it at its dot
  if (n.patternFlag == natural) return name;
  if (n.patternFlag == 1 && name.find('.') == std::string::npos) return name + ".*";
  return "";
}

std::string SourceWriter::ExtensionLine(const std::vector<std::string>& tokens,
                                        const std::vector<std::pair<std::string, uint32_t>>& expected) {
  std::string text = Join(tokens, " ");
  if (text == "*") text = "*,";  // "*" alone would make the section the all-extensions one
  return ValueLine("EXTENSION", ValueForms(text, kWholeValue), [&](const std::string& f) {
    std::string v = ValueOf(f, true);
    return v != "*" && ExtensionNames(v) == expected;
  });
}

void SourceWriter::Extensions() {
  // The records in the order of their first name, with their names.
  std::vector<const Record*> records;
  std::map<const Record*, std::vector<const NameEntry*>> names;
  std::map<const NameEntry*, std::string> tokens;
  std::set<std::string_view> seen;
  for (const NameEntry& n : g_.names) {
    const Record* r = NamedRecord(p_, n);
    std::string token = NameToken(n);
    if (r == nullptr) continue;
    // An EXTENSION line that names a name again moves it: the table holds each once.
    if (!seen.insert(n.name).second) {
      Unreachable("the extension name " + Quote(n.name) + " a second time in the name table");
      continue;
    }
    if (token.empty()) {
      Unreachable("the extension name " + Quote(n.name) + " with pattern flag " + Num(n.patternFlag));
      continue;
    }
    tokens[&n] = token;
    if (!names.count(r)) records.push_back(r);
    names[r].push_back(&n);
  }
  if (records.empty()) return;

  std::vector<const NameEntry*> inTable, bySection;
  for (const NameEntry& n : g_.names)
    if (tokens.count(&n)) inTable.push_back(&n);
  for (const Record* r : records) bySection.insert(bySection.end(), names[r].begin(), names[r].end());
  const Record* star = nullptr;
  for (const NameEntry* n : inTable)
    if (n->name == "*") star = NamedRecord(p_, *n);
  // A section after the one named "*" would start as a copy of it, and the
  // sections' order may not give the names' order: then every name is
  // defined first, so that each section starts from the defaults.
  bool preamble = bySection != inTable || (star != nullptr && star != records.back());
  if (preamble) {
    Put("");
    Put("* Every extension name, in the order the editor looks them up; the");
    Put("* sections below give each its settings.");
    std::vector<std::string> chunk;
    std::vector<std::pair<std::string, uint32_t>> expected;
    bool valid = false;
    for (const NameEntry* n : inTable) {
      chunk.push_back(tokens[n]);
      expected.emplace_back(std::string(n->name), n->patternFlag);
      if (!ExtensionLine(chunk, expected).empty()) {
        valid = true;
        continue;
      }
      if (!valid) continue;
      chunk.pop_back();
      expected.pop_back();
      Put(ExtensionLine(chunk, expected));
      chunk = {tokens[n]};
      expected = {{std::string(n->name), n->patternFlag}};
      valid = !ExtensionLine(chunk, expected).empty();
    }
    if (valid) {
      Put(ExtensionLine(chunk, expected));
    } else {
      for (const auto& [name, flag] : expected) Unreachable("the extension name " + Quote(name) + " in its place in the name table");
    }
  }
  for (const Record* r : records) {
    std::vector<std::string> t;
    for (const NameEntry* n : names[r]) t.push_back(tokens[n]);
    Section(*r, names[r], t);
  }
}

void SourceWriter::Section(const Record& r, const std::vector<const NameEntry*>& names,
                           const std::vector<std::string>& tokens) {
  // The names in lines that fit; each further line also names the last name
  // of the line before it, so that its section starts as a copy of this one.
  std::vector<std::vector<size_t>> lines{{}};
  auto line = [&](const std::vector<size_t>& chosen, size_t carrier) {
    std::vector<std::string> t;
    std::vector<std::pair<std::string, uint32_t>> expected;
    for (size_t i : chosen) {
      t.push_back(tokens[i]);
      expected.emplace_back(std::string(names[i]->name), names[i]->patternFlag);
    }
    if (carrier != SIZE_MAX) {
      t.push_back(tokens[carrier]);
      expected.emplace_back(std::string(names[carrier]->name), names[carrier]->patternFlag);
    }
    return ExtensionLine(t, expected);
  };
  auto carrierOf = [&](size_t index) { return index == 0 ? SIZE_MAX : lines[index - 1].back(); };
  // A name that no line takes alone (a "/*" whose protecting quote stands in
  // a later name) takes the names after it until one does.
  bool valid = false;
  for (size_t i = 0; i < names.size(); ++i) {
    lines.back().push_back(i);
    if (!line(lines.back(), carrierOf(lines.size() - 1)).empty()) {
      valid = true;
      continue;
    }
    if (!valid) continue;
    lines.back().pop_back();
    lines.push_back({i});
    valid = !line(lines.back(), carrierOf(lines.size() - 1)).empty();
  }
  if (!valid) {
    for (size_t i : lines.back()) Unreachable("the extension name " + Quote(names[i]->name));
    lines.back().clear();
  }
  if (lines.back().empty()) lines.pop_back();
  if (lines.empty()) return;
  Put("");
  Put(line(lines[0], SIZE_MAX));
  Content(r);
  for (size_t i = 1; i < lines.size(); ++i) Put(line(lines[i], carrierOf(i)));
}

void SourceWriter::Content(const Record& r) {
  ExtensionFields x;
  std::string error;
  DecodeExtension(b_, r, &x, &error);

  Switches(x);
  Layout(x);
  for (const StringSlot* s = kExtensionStringSlots; s->keyword != nullptr; ++s) {
    int32_t value = ExtensionInt(b_, r, s->offset);
    if (value == 0) continue;
    std::string_view text = StringOf(r.offset, value);
    PutLine(WholeValueLine(s->keyword, text, false), std::string(s->keyword) + " = " + Shown(text));
  }
  if (x.dataFont != 0) {
    std::string_view text = StringOf(r.offset, x.dataFont);
    PutLine(WholeValueLine("FONT DATA", text, true), "FONT DATA " + Shown(text));
  }
  Keys(r, x);
  Menus(r, x);
  auto keywordList = [&](const char* keyword, int32_t value) {
    if (value == 0) return;
    TextBlock block;
    if (!DecodeTextBlock(b_, *p_.Containing(Target(r.offset, value)), &block, &error)) return;
    std::vector<std::string_view> words;
    for (std::string_view s : block.strings) {
      if (s.empty()) break;
      words.push_back(s);
    }
    KeywordRun(keyword, words);
  };
  keywordList("HIGHLIGHT_KEYWORD", x.highlightKeywords);
  keywordList("ALT_HIGHLIGHT_KW", x.altHighlightKeywords);
  if (x.highlightTags != 0) {
    ItemList items;
    DecodeItems(b_, *p_.At(Target(r.offset, x.highlightTags) - 1), &items, &error);
    PutLine(TagsLine(items.items), "the highlight tags " + Items(items.items));
  }
  for (auto [keyword, value] : {std::pair{"INDENT_KEYWORDS", x.indentKeywords}, std::pair{"UNDENT_KEYWORDS", x.undentKeywords}}) {
    std::string line = IndentLine(keyword, r, value);
    if (!line.empty()) Put(line);
  }
  InputKeywords(r, x);
  StyleWords(r, x);
  Expansions(r, x);
  FunctionIds(r, x);
  OpenFileIds(r, x);
  if (x.commentFormat != 0) {
    uint32_t f = x.commentFormat;
    int placements = 0;
    for (uint32_t bit : {kCommentLeft, kCommentRight, kCommentCConditional, kCommentCppConditional})
      if (f & bit) ++placements;
    if (placements >= 2 || ((f & kCommentAlignQuick) && (f & (kCommentConvertQuick | kCommentConvertAllQuick))))
      Unreachable("the comment formatting " + FlagsText(f, kCommentFormatFlags) + " (its flags conflict)");
    else
      Put("COMMENT_FORMATTING = " + FlagsText(f, kCommentFormatFlags));
  }
  if (x.commentColumn != 40 || x.commentColumn2 != 8)
    Put("COMMENT_COLUMN = " + Num(x.commentColumn) + (x.commentColumn2 == 8 ? "" : ", " + Num(x.commentColumn2)));
  if (x.commentEscape != 0) {
    std::string c(1, static_cast<char>(x.commentEscape));
    std::vector<std::string> forms = {"'" + c + "'", "\"" + c + "\"", c};
    std::string l = FirstLine("COMMENT_ESCAPE = ", forms,
                              [&](const std::string& f) { return CommentEscapeOf(f) == x.commentEscape; });
    PutLine(l, "the comment escape " + CharText(x.commentEscape));
  }
  if (std::string line = ConditionalsLine(r, x); !line.empty()) Put(line);
  if (std::string line = FieldTemplateLine(r, x); !line.empty()) Put(line);
}

void SourceWriter::Switches(const ExtensionFields& x) {
  struct Word {
    const SwitchWord* table;
    uint32_t on, off;
  };
  for (const Word& w : {Word{kExtensionSwitches, x.switches, x.switchesOff},
                        Word{kExtensionSwitches2, x.switches2, x.switches2Off}}) {
    for (const SwitchWord* row = w.table; row->keyword != nullptr; ++row) {
      // A bit switched off and set again afterwards keeps its "off" mark.
      if (w.off & row->bit) Put(std::string(row->keyword) + " = " + row->clearValue);
      if (w.on & row->bit) Put(std::string(row->keyword) + " = " + row->setValue);
    }
  }
}

void SourceWriter::Layout(const ExtensionFields& x) {
  int n = 0;
  while (n < kExtTabSlots && x.tabStops[n] != 0) ++n;
  int32_t inc = x.tabIncrement;
  if (!(n == 1 && x.tabStops[0] == 1 && inc == 8)) {
    std::string line;
    std::vector<std::string> stops;
    for (int i = 0; i < n; ++i) stops.push_back(Num(x.tabStops[i]));
    if (n == 0) {
      line = "TABS = ," + Num(inc);
    } else if (n == 1 && inc == 0) {
      line = "";  // one stop with increment 0: a TABS line of one stop takes it as the increment
    } else if (n == 1 && x.tabStops[0] == 1) {
      line = "TABS = " + Num(inc);
    } else if (n <= 30) {
      line = "TABS = " + Join(stops, " ") + (inc != 0 || n == 1 ? "," + Num(inc) : "");
    }
    if (!reading::ReadsWhole(line)) line.clear();
    PutLine(line, "the tab stops " + Join(stops, " ") + " with increment " + Num(inc));
  }
  if (x.margins[0] != 1 || x.margins[1] != 100 || x.margins[2] != 1 || x.margins[3] != 77)
    Put("MARGINS = " + Num(x.margins[0]) + " " + Num(x.margins[1]) + " " + Num(x.margins[2]) + " " + Num(x.margins[3]));
  if (x.saveOptions != 0) {
    uint32_t s = x.saveOptions;
    if ((s & kSaveTabs) && (s & kSaveNoTabs)) {
      Unreachable("the save options " + SaveOptionsText(s) + " (/T and /NOTABS exclude each other)");
    } else {
      // /CRCRLF first: it clears the line-end bits the option after it sets.
      std::string text = (s & kSaveCrCrLf) ? "/CRCRLF" : "";
      if (s & ~kSaveCrCrLf) text += (text.empty() ? "" : " ") + SaveOptionsText(s & ~kSaveCrCrLf);
      Put("SAVE_OPTIONS = " + text);
    }
  }
  if (x.codeIndent != 2) Put("CODE_INDENT = " + Num(x.codeIndent));
  if (x.autosave != 0) Put("AUTOSAVE = " + Num(x.autosave));
  if (x.undoLimit != -1) Put("UNDO_LIMIT = " + Num(x.undoLimit));
  if (x.keywordTranslation != 0) Put(std::string("KEYWORD_TRANS = ") + KeywordTranslationName(x.keywordTranslation));
}

void SourceWriter::Keys(const Record& r, const ExtensionFields& x) {
  std::set<uint32_t> seen;
  for (uint32_t at = x.firstKey != 0 ? Target(r.offset, x.firstKey) : 0; at != 0 && seen.insert(at).second;) {
    ExtensionKey k;
    std::string error;
    const Record* key = p_.At(at);
    if (key == nullptr || !DecodeExtensionKey(b_, *key, &k, &error)) break;
    std::string_view command = RecordText(b_, *p_.At(key->end));
    std::string name = KeyName(k.code);
    PutLine(KeyLine(name, command), "KEY " + name + " " + Shown(command));
    at = k.link != 0 ? Target(at, k.link) : 0;
  }
}

std::string SourceWriter::MenuLine(bool item, const std::string& label, const std::string& command) {
  // The label as it is (up to a comma, or the end of the line), or quoted;
  // a label that ends with a blank is better quoted.
  std::vector<std::string> labels;
  bool plain = !label.empty() && label[0] != ' ' && label[0] != '"' && label[0] != '\'' &&
               label.find(',') == std::string::npos;
  if (plain && label.back() != ' ') labels.push_back(label);
  for (const std::string& f : ValueForms(label, {false, command.empty()}))
    if (StripQuotes(f).quoted) labels.push_back(f);
  if (plain && label.back() == ' ') labels.push_back(label);
  std::vector<std::string> forms;
  for (const std::string& l : labels) {
    if (command.empty()) {
      forms.push_back(l);
      // A comma with nothing after it gives no command either, and keeps a
      // label such as _RESET from being read as the value _RESET; an empty
      // quoted command may keep a "/*" of the label from starting a comment.
      forms.push_back(l + ",");
      forms.push_back(l + ",\"\"");
      // After a closed label, a lone double quote (an empty command) may keep
      // a "/*" of the label from starting a comment.
      if (StripQuotes(l).closed) forms.push_back(l + "\"");
    } else {
      for (const std::string& c : ValueForms(command, kWholeValue)) forms.push_back(l + "," + c);
    }
  }
  // A command that starts with "*" or "/*" may also stand behind a comment
  // after a label quoted and left open: the comment cut ends the label, and
  // the command is read from behind the cut.
  if (command.rfind('*', 0) == 0 || command.rfind("/*", 0) == 0) {
    for (const std::string& f : ValueForms(label, {false, true})) {
      reading::Unquoted u = StripQuotes(f);
      if (u.quoted && !u.closed) forms.push_back(f + (command[0] == '*' ? "/" : " ") + command);
    }
  }
  const char* keyword = item ? "MENUITEM" : "MENU";
  for (const std::string& f : forms) {
    std::string l, c;
    if (reading::MenuOfLine(keyword, f, &l, &c) && l == label && c == command) return std::string(keyword) + " = " + f;
  }
  return "";
}

void SourceWriter::Menus(const Record& r, const ExtensionFields& x) {
  if (x.firstMenu == kRemovedList) {
    Put("MENU = _RESET");
    return;
  }
  struct Entry {
    bool item;
    uint32_t kind, width;
    std::string_view label, command;
  };
  std::vector<Entry> chain;
  std::set<uint32_t> seen;
  for (uint32_t at = x.firstMenu != 0 ? Target(r.offset, x.firstMenu) : 0; at != 0 && seen.insert(at).second;) {
    MenuRecord m;
    std::string error;
    if (!DecodeMenu(b_, *p_.At(at), &m, &error)) break;
    bool item = (m.kind & ~menu::kKindFirst) == menu::kKindItem;
    chain.push_back({item, m.kind, m.width, StringOf(at, m.label), m.command != 0 ? StringOf(at, m.command) : ""});
    at = m.next != 0 ? Target(at, m.next) : 0;
  }
  if (chain.empty()) return;
  for (size_t i = 0; i < chain.size(); ++i) {
    const Entry& e = chain[i];
    uint32_t expected = (e.item ? menu::kKindItem : menu::kKindMenu) | (i == 0 ? menu::kKindFirst : 0);
    if (e.kind != expected) {
      Unreachable("the menu record kind " + Num(e.kind) + " of " + Shown(e.label));
      return;
    }
  }
  constexpr size_t kMaxLabel = 77;
  for (size_t i = 0; i < chain.size();) {
    const Entry& m = chain[i];
    size_t end = i + 1;
    while (end < chain.size() && chain[end].item) ++end;
    // " label " for a menu, "  label" for an item.
    if (m.label.size() < 2 || m.label.front() != ' ' || m.label.back() != ' ' || m.label.size() - 2 > kMaxLabel) {
      Unreachable("the menu label " + Shown(m.label));
      return;
    }
    std::string label(m.label.substr(1, m.label.size() - 2));
    if (!PutLine(MenuLine(false, label, std::string(m.command)), "the menu " + Shown(m.label))) return;
    // The items widen the menu up to the first MENU line after it that fails.
    uint32_t widest = 0;
    for (size_t k = i + 1; k < end; ++k) widest = std::max<uint32_t>(widest, static_cast<uint32_t>(chain[k].label.size()));
    size_t stopAfter = SIZE_MAX;
    if (widest != m.width) {
      uint32_t w = 0;
      for (size_t k = i + 1; k <= end && stopAfter == SIZE_MAX; ++k) {
        if (w == m.width) stopAfter = k;
        if (k < end) w = std::max<uint32_t>(w, static_cast<uint32_t>(chain[k].label.size()));
      }
      if (stopAfter == SIZE_MAX) {
        Unreachable("the width " + Num(m.width) + " of the menu " + Shown(m.label));
        return;
      }
    }
    for (size_t k = i + 1; k < end; ++k) {
      if (k == stopAfter) {
        Put("* The menu above is narrower than the items that follow: a MENU line");
        Put("* that fails ends its widening (kprofile reports it as a syntax error).");
        Put(kFailingMenuLine);
      }
      const Entry& item = chain[k];
      if (!StartsWith(item.label, "  ") || item.label.size() - 2 > kMaxLabel || item.command.empty()) {
        Unreachable("the menu item " + Shown(item.label));
        return;
      }
      if (!PutLine(MenuLine(true, std::string(item.label.substr(2)), std::string(item.command)),
                   "the menu item " + Shown(item.label)))
        return;
    }
    i = end;
  }
}

std::string SourceWriter::RunLine(const char* keyword, const std::vector<std::string>& words) {
  std::string body = Join(words, ", ");
  std::vector<std::string> forms;
  for (const char* prefix : {"", "\"", "'"}) {
    if (*prefix == '\0' && (words[0][0] == ' ' || words[0][0] == '"' || words[0][0] == '\'')) continue;
    forms.push_back(prefix + body);
    forms.push_back(prefix + body + ",");
  }
  return FirstLine(std::string(keyword) + " = ", forms, [&](const std::string& f) {
    reading::Unquoted u = StripQuotes(Upper(f));
    return u.text != "_RESET" && HighlightItems(std::string_view(f).substr(u.quoted ? 1 : 0)) == words;
  });
}

void SourceWriter::KeywordRun(const char* keyword, const std::vector<std::string_view>& words) {
  // Lines from the first keyword not yet written, as long as they read back;
  // a keyword that no line takes alone (a "/*" whose protecting quote stands
  // in a later keyword) takes the keywords after it until one does.
  for (size_t i = 0; i < words.size();) {
    std::vector<std::string> chunk;
    size_t end = i, length = 0;
    for (size_t j = i; j < words.size(); ++j) {
      // A comma inside a keyword ends it; a blank at its start only a line's
      // first keyword keeps.
      if (words[j].find(',', 1) != std::string_view::npos || (j > i && words[j][0] == ' ')) break;
      chunk.emplace_back(words[j]);
      length += words[j].size() + 2;
      if (length > reading::kLongestLine) break;
      if (!RunLine(keyword, chunk).empty()) {
        end = j + 1;
      } else if (end > i) {
        break;
      }
    }
    if (end == i) {
      Unreachable(std::string(keyword) + " " + Shown(words[i]));
      ++i;
      continue;
    }
    chunk.resize(end - i);
    Put(RunLine(keyword, chunk));
    i = end;
  }
}

std::string SourceWriter::TagsLine(const std::vector<std::string_view>& items) {
  std::vector<std::string> expected = Owned(items);
  // The first item as written: "A-Z" for the letters mark at its end.
  std::vector<std::string> firsts;
  if (!items.empty()) {
    std::string first(items[0]);
    static const std::string kLetters("\xFF  ");
    if (EndsWith(first, kLetters)) firsts.push_back(first.substr(0, first.size() - 3) + "A-Z");
    firsts.push_back(first);
  } else {
    firsts.push_back("");
  }
  for (const std::string& first : firsts) {
    std::string text;
    bool ok = true;
    for (size_t i = 0; i < items.size(); ++i) {
      std::string item;
      for (char c : i == 0 ? std::string_view(first) : items[i])
        item += (c == ',' || c == ';') ? std::string("\\") + c : std::string(1, c);
      if (i + 1 < items.size() && EndsWith(item, "\\")) ok = false;
      text += (i ? "," : "") + item;
    }
    if (items.empty()) text = ",";
    if (!ok || reading::HasLowerCase(text)) continue;
    std::string line = FirstLine("HIGHLIGHT_TAGS = ", ValueForms(text, kWholeValue), [&](const std::string& f) {
      return reading::StringListItems(ValueOf(f, true), true) == expected;
    });
    if (!line.empty()) return line;
  }
  return "";
}

std::string SourceWriter::IndentLine(const char* keyword, const Record& r, int32_t value) {
  if (value == 0) return "";
  if (value == kRemovedList) {
    Unreachable(std::string(keyword) + " removed (-1): _RESET gives none (0)");
    return "";
  }
  ItemList list;
  std::string error;
  DecodeItems(b_, *p_.At(Target(r.offset, value) - 1), &list, &error);
  std::vector<std::string> items = Owned(list.items);
  std::string text = Join(items, ",");
  std::string line;
  bool ok = !reading::HasLowerCase(text);
  for (const std::string& item : items) ok = ok && item.find(',', 1) == std::string::npos;
  if (ok) {
    std::vector<std::string> forms = ValueForms(text, kWholeValue);
    for (const std::string& f : ValueForms(text + ",", kWholeValue)) forms.push_back(f);
    line = FirstLine(std::string(keyword) + " = ", forms, [&](const std::string& f) {
      std::string v = ValueOf(f, true);
      return v != "_RESET" && IndentItems(v) == items;
    });
  }
  if (line.empty()) Unreachable(std::string(keyword) + " " + Items(list.items));
  return line;
}

void SourceWriter::InputKeywords(const Record& r, const ExtensionFields& x) {
  std::set<uint32_t> seen;
  for (uint32_t at = x.inputKeywords != 0 ? Target(r.offset, x.inputKeywords) : 0; at != 0 && seen.insert(at).second;) {
    kpro::InputKeywords in;
    std::string error;
    if (!DecodeInputKeywords(b_, *p_.At(at), &in, &error)) break;
    std::vector<std::string> words = Owned(in.keywords);
    std::string line;
    bool ok = true;
    for (const std::string& w : words) ok = ok && w.find_first_of(", ") == std::string::npos;
    // Keywords apart by ", " as people write them; by a comma alone where
    // that is what keeps the line within its length.
    for (const char* separator : {", ", ","}) {
      std::string text = words.empty() ? "," : Join(words, separator);
      if (!ok || reading::HasLowerCase(text) || !line.empty()) break;
      std::vector<std::string> forms = ValueForms(text, kWholeValue);
      for (const std::string& f : ValueForms(text + ",", kWholeValue)) forms.push_back(f);
      line = FirstLine("INPUT_KEYWORDS = ", forms, [&](const std::string& f) {
        std::string v = ValueOf(f, true);
        return v != "_RESET" && InputItems(v) == words;
      });
    }
    if (PutLine(line, "INPUT_KEYWORDS " + Items(in.keywords)) && in.macro != 0) {
      std::string_view macro = StringOf(at, in.macro);
      PutLine(WholeValueLine("INPUT_MACRO", macro, false), "INPUT_MACRO " + Shown(macro));
    }
    at = in.next != 0 ? Target(at, in.next) : 0;
  }
}

void SourceWriter::StyleWords(const Record& r, const ExtensionFields& x) {
  if (x.styleWords == 0) return;
  for (const Record* s = p_.At(Target(r.offset, x.styleWords)); s != nullptr && s->tag == kTagStyleWord;
       s = p_.At(s->end)) {
    StyleWord w;
    std::string error;
    if (!DecodeStyleWord(b_, *s, &w, &error)) break;
    std::string flags = w.flags != 0 ? FlagsText(w.flags, kStyleWordFlags) : "";
    // A word of 16 characters is kept cut: it may be written longer.
    std::vector<std::string> words{std::string(w.word)};
    if (w.word.size() == style::kWordBytes) words.insert(words.end(), {std::string(w.word) + "X", std::string(w.word) + "\""});
    std::vector<std::string> forms;
    for (const std::string& word : words) {
      for (const std::string& f : ValueForms(word, {false, w.flags == 0})) {
        if (!StripQuotes(f).quoted) continue;
        forms.push_back("= " + f + (flags.empty() ? "" : " " + flags));
        // Against the '=', a word without blanks ends at the first blank,
        // its flags written right after its closing quote; a double quote
        // after that blank may keep a "/*" of the word from starting a comment.
        if (word.find(' ') == std::string::npos) forms.push_back("=" + f + flags + " \"");
      }
    }
    std::string line;
    for (const std::string& f : forms) {
      std::string word;
      uint32_t read = 0;
      if (reading::StyleWordOfLine(f, &word, &read) && word == w.word && read == w.flags) {
        line = "STYLEWORD " + f;
        break;
      }
    }
    PutLine(line, "STYLEWORD " + Shown(w.word));
  }
}

// --- Expansions ------------------------------------------------------------

// A line that writes a record (a string) and nothing the section keeps.
constexpr char kTextBreak[] = "FUNCTION_ID = 'X' NONE, WORDNUM=0";

std::string SourceWriter::ExpandKeywordLine(const std::vector<std::string>& keywords) {
  std::vector<std::string> written;
  for (const std::string& k : keywords) {
    std::string w;
    for (char c : k) w += c == ',' ? std::string("\\,") : std::string(1, c);
    written.push_back(w);
  }
  std::string text = Join(written, ", ");
  if (reading::HasLowerCase(text)) return "";
  return FirstLine("EXPAND_KEYWORD = ", ValueForms(text, kWholeValue), [&](const std::string& f) {
    std::string v = ValueOf(f, true);
    if (v == "_RESET") return false;
    std::vector<std::string> cut = reading::ExpansionKeywords(v);
    if (cut != keywords || reading::AnalyseMarkers(cut[0]).length == 0) return false;
    return std::none_of(cut.begin(), cut.end(), [](const std::string& k) { return k.empty(); });
  });
}

// The EXPAND_REPLACE value that stores a text line: its first byte 8 as "\c"
// (or as the byte itself after a backslash), every other "\c" as "\\c".
std::string ReplaceValue(std::string_view text) {
  auto escape = [](std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'c') out += '\\';
      out += s[i];
    }
    return out;
  };
  size_t cursor = text.find('\x08');
  if (cursor != std::string_view::npos && (cursor == 0 || text[cursor - 1] != '\\'))
    return escape(text.substr(0, cursor)) + "\\c" + std::string(text.substr(cursor + 1));
  return escape(text);
}

void SourceWriter::TextLines(const Expansion& group) {
  for (size_t j = 0; j < group.lines.size(); ++j) {
    std::string_view line = group.lines[j];
    bool last = j + 1 == group.lines.size();
    if (last && group.macro && StartsWith(line, "MACRO ")) {
      std::string_view macro = line.substr(6);
      PutLine(WholeValueLine("EXPAND_MACRO", macro, false), "EXPAND_MACRO " + Shown(macro));
      return;
    }
    std::string value = ReplaceValue(line);
    std::string l = FirstLine("EXPAND_REPLACE = ", ValueForms(value, kWholeValue), [&](const std::string& f) {
      return reading::ReplacementText(StripQuotes(f).text) == line;
    });
    // A line that reads "MACRO ..." before the text's last line is also
    // what a macro line writes, in fewer characters: the line after it
    // decides the text's kind again.
    if (l.empty() && !last && StartsWith(line, "MACRO ")) l = WholeValueLine("EXPAND_MACRO", line.substr(6), false);
    PutLine(l, "EXPAND_REPLACE " + Shown(line));
  }
  if (!group.macro || group.lines.empty()) return;
  // The text ends with a replacement line but counts as a macro: a macro line
  // after a record that ends the text marks it so.  A FUNCTION_ID line writes
  // its pattern at once; the _RESET after it drops its entry again (the
  // section's own FUNCTION_ID lines come later).
  Put("* The text above ends here; the macro line below only marks it as a macro.");
  Put(kTextBreak);
  Put("FUNCTION_ID = _RESET");
  Put("EXPAND_MACRO = ''");
}

bool SourceWriter::ExpansionLine(const std::vector<const Expansion*>& keywords, const Expansion& group) {
  std::vector<std::string> texts;
  for (const Expansion* e : keywords) texts.push_back(e->keyword);
  std::string line = ExpandKeywordLine(texts);
  if (line.empty()) return false;
  Put(line);
  TextLines(group);
  return true;
}

void SourceWriter::Expansions(const Record& r, const ExtensionFields& x) {
  if (x.expansionList == 0) return;
  uint32_t first = Target(r.offset, x.expansionList);
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(first - list::kEntries), &l, &error)) return;
  std::vector<Expansion> list;
  WalkList(b_, l, [&](uint32_t e) {
    ExpandEntry entry;
    DecodeExpandEntry(b_, e, &entry);
    Expansion x;
    x.keyword = std::string(StringOf(e, entry.keyword));
    x.length = entry.length;
    x.text = entry.firstText != 0 ? Target(e, entry.firstText) : 0;
    x.macro = x.text != 0 && (entry.flags & expand::kFlagMacro) != 0;
    if (x.text != 0) x.lines = ExpansionLines(b_, x.text);
    std::copy(entry.segments, entry.segments + 3, x.segments);
    std::copy(entry.markers, entry.markers + 3, x.markers);
    x.analysis = reading::AnalyseMarkers(x.keyword);
    list.push_back(std::move(x));
  });
  if (list.empty()) return;

  // Groups: the keywords one EXPAND_KEYWORD line can give, sharing a text
  // (or none), the macro mark and the field markers of the line's first keyword.
  auto sameGroup = [](const Expansion& a, const Expansion& b) {
    return a.text == b.text && a.macro == b.macro && std::equal(a.segments, a.segments + 3, b.segments) &&
           std::equal(a.markers, a.markers + 3, b.markers);
  };
  std::vector<std::vector<const Expansion*>> groups;
  for (const Expansion& e : list) {
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& members) { return sameGroup(*members[0], e); });
    if (g == groups.end()) {
      groups.push_back({&e});
    } else {
      g->push_back(&e);
    }
  }
  // Each group's lines: a keyword that gives the group's markers leads a
  // line, the others follow it on that line while the line fits, else on a
  // line of their own behind a lead.  A group without a lead borrows a
  // keyword of another group that gives its markers; that keyword's own
  // group sets it again later.
  struct Planned {
    std::vector<const Expansion*> keywords;
    const Expansion* group;
  };
  std::vector<Planned> plan, borrowing;
  auto fits = [this](const std::vector<const Expansion*>& keywords) {
    std::vector<std::string> texts;
    for (const Expansion* e : keywords) texts.push_back(e->keyword);
    return !ExpandKeywordLine(texts).empty();
  };
  for (const auto& members : groups) {
    std::vector<const Expansion*> leads;
    for (const Expansion* e : members)
      if (e->Leads()) leads.push_back(e);
    bool borrowed = leads.empty();
    if (borrowed) {
      for (const Expansion& d : list)
        if (d.Leads() && members[0]->SameMarkers(d.analysis) &&
            std::find(members.begin(), members.end(), &d) == members.end())
          leads.push_back(&d);
    }
    // The shorter a lead, the more keywords follow it on a line.
    std::stable_sort(leads.begin(), leads.end(),
                     [](const Expansion* a, const Expansion* b) { return a->keyword.size() < b->keyword.size(); });
    std::vector<std::vector<const Expansion*>> lines;
    for (const Expansion* e : members) {
      if (!lines.empty() && e->Follows()) {
        std::vector<const Expansion*> longer = lines.back();
        longer.push_back(e);
        if (fits(longer)) {
          lines.back() = longer;
          continue;
        }
      }
      if (e->Leads() && !borrowed && fits({e})) {
        lines.push_back({e});
        continue;
      }
      // A lead that cannot stand alone (_RESET) is named twice, or takes a
      // keyword of another group after it, which that group sets again later.
      if (e->Leads() && !borrowed && e->Follows() && fits({e, e})) {
        lines.push_back({e, e});
        continue;
      }
      if (e->Leads() && !borrowed) {
        auto other = std::find_if(list.begin(), list.end(), [&](const Expansion& o) {
          return o.Follows() && std::find(members.begin(), members.end(), &o) == members.end() && fits({e, &o});
        });
        if (other != list.end()) {
          borrowing.insert(borrowing.begin(), {{e, &*other}, members[0]});
          continue;
        }
      }
      // A keyword whose own markers are the group's, but whose length is its
      // whole text's, is its own lead: named twice on a line.
      if (e->Follows() && e->SameMarkers(e->analysis) && e->analysis.length > 0 && fits({e, e})) {
        lines.push_back({e, e});
        continue;
      }
      bool placed = false;
      for (const Expansion* lead : leads) {
        if (!e->Follows() || lead == e || !fits({lead, e})) continue;
        lines.push_back({lead, e});
        placed = true;
        break;
      }
      if (!placed) Unreachable("the expansion keyword " + Shown(e->keyword) + " with length " + Num(e->length));
    }
    for (auto& keywords : lines) (borrowed ? borrowing : plan).push_back({keywords, members[0]});
  }
  // The list's order is the order in which the lines first name the
  // keywords; when the lines cannot give it, one line names them all first.
  std::vector<Planned> all = borrowing;
  all.insert(all.end(), plan.begin(), plan.end());
  std::vector<const Expansion*> named;
  for (const Planned& p : all)
    for (const Expansion* e : p.keywords)
      if (std::find(named.begin(), named.end(), e) == named.end()) named.push_back(e);
  std::vector<const Expansion*> order;
  for (const Expansion& e : list) order.push_back(&e);
  if (named != order) {
    Put("* The expansion keywords in the order of the list; the lines below give each its text.");
    // Lines as long as they fit; a keyword that cannot start a line (_RESET,
    // a marker alone) starts one with the keywords after it.
    std::vector<std::string> chunk;
    bool valid = false;
    for (const Expansion& e : list) {
      chunk.push_back(e.keyword);
      if (!ExpandKeywordLine(chunk).empty()) {
        valid = true;
        continue;
      }
      if (!valid) continue;
      chunk.pop_back();
      Put(ExpandKeywordLine(chunk));
      chunk = {e.keyword};
      valid = !ExpandKeywordLine(chunk).empty();
    }
    if (valid) {
      Put(ExpandKeywordLine(chunk));
    } else {
      for (const std::string& k : chunk) Unreachable("the expansion keyword " + Shown(k) + " in its place in the list");
    }
  }
  for (const Planned& p : all) {
    if (!ExpansionLine(p.keywords, *p.group)) {
      for (const Expansion* e : p.keywords) Unreachable("the expansion keyword " + Shown(e->keyword));
    }
  }
}

// --- Identification --------------------------------------------------------

void SourceWriter::FunctionIds(const Record& r, const ExtensionFields& x) {
  if (x.functionIdList == 0) return;
  uint32_t first = Target(r.offset, x.functionIdList);
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(first - list::kEntries), &l, &error)) return;
  WalkList(b_, l, [&](uint32_t e) {
    FunctionIdEntry f;
    DecodeFunctionIdEntry(b_, e, &f);
    std::string_view pattern = StringOf(e, f.pattern);
    std::string what = "FUNCTION_ID " + Shown(pattern);
    if (f.patternLength != static_cast<int32_t>(pattern.size()) || reading::HasLowerCase(pattern) ||
        pattern == "_RESET" || pattern == "_RESET;") {
      Unreachable(what);
      return;
    }
    bool range = f.flags & funcid::kFlagColumnRange;
    std::string words = FlagsText(f.flags & ~funcid::kFlagColumnRange, kFunctionIdFlags);
    std::string settings = "WORDNUM=" + Num(f.wordNum);
    // Columns are written counted from 1 (a column below 0 as it is).
    bool columnsOk = f.column1 != INT32_MAX && f.column2 != INT32_MAX;
    auto column = [](int32_t c) { return Num(c >= 0 ? static_cast<int64_t>(c) + 1 : c); };
    if (range && f.column1 >= 0) {
      settings += " COLUMN=" + column(f.column1) + "-" + column(f.column2);
    } else if (range) {
      settings += " COLUMN=1-1 COLUMN=" + column(f.column1) + "&" + column(f.column2);
    } else if (f.column2 == -1 && f.column1 >= 0) {
      settings += " COLUMN=" + column(f.column1);
    } else if (f.column1 != -1 || f.column2 != -1) {
      settings += " COLUMN=" + column(f.column1) + "&" + column(f.column2);
    }
    if (f.maxLines != -1) settings += " MAXLINES=" + Num(f.maxLines);
    if (f.startLine != 1) settings += " STARTLINE=" + Num(f.startLine);
    if (f.nameOffset != -99) settings += " NAME_OFFSET=" + Num(f.nameOffset);
    if (f.nameLength != -1) settings += " NAME_LENGTH=" + Num(f.nameLength);
    std::string tail = " " + (words == "0" ? std::string("NONE") : words) + ", " + settings;
    // A double quote after the last number (its reading stops before it) may
    // keep a "/*" of the pattern from starting a comment.
    std::vector<std::string> forms;
    for (const std::string& form : ClosedForms(pattern)) forms.push_back(form + tail);
    for (const std::string& form : ClosedForms(pattern)) forms.push_back(form + tail + "\"");
    // A pattern no closing quote can end (it ends with a backslash) ends at a
    // comment instead: with a quote of its own escaped, the compiler then
    // finds no flag words and takes the settings from behind the comment.
    if (f.flags == 0 || f.flags == funcid::kFlagColumnRange) {
      for (const std::string& form : ValueForms(pattern, {false, true})) {
        reading::Unquoted u = StripQuotes(form);
        if (u.quoted && !u.closed && u.removed > 0) forms.push_back(form + "/*," + settings);
      }
    }
    for (std::string& form : forms) form = "= " + form;
    // A pattern without blanks may also stand against the '=': its first
    // blank ends it, and the flag words follow the blank after that.
    if (pattern.find(' ') == std::string_view::npos) {
      for (const std::string& form : ValueForms(pattern, {false, true}))
        if (StripQuotes(form).quoted) forms.push_back("=" + form + "  " + (words == "0" ? std::string("NONE") : words) + ", " + settings);
    }
    std::string line;
    for (const std::string& form : forms) {
      reading::FunctionIdLine read;
      if (!columnsOk || !reading::FunctionIdOfLine(form, &read)) continue;
      if (read.pattern == pattern && read.flags == f.flags && read.wordNum == f.wordNum &&
          read.column1 == f.column1 && read.column2 == f.column2 && read.maxLines == f.maxLines &&
          read.startLine == f.startLine && read.nameOffset == f.nameOffset && read.nameLength == f.nameLength &&
          !read.unknownKey) {
        line = "FUNCTION_ID " + form;
        break;
      }
    }
    PutLine(line, what);
  });
}

// How an OPENFILE_ID setting's value may be written: as a token (no blank,
// tab, comma, semicolon or '=' in it, no quote at its start) or quoted, and,
// as the line's last setting, quoted and left open; a PATHSEARCH value
// always quoted and read as written, the others read upper-cased.  A value
// the entry keeps cut to its field may have been longer: then also with a
// character more.
struct SettingForms {
  std::vector<std::string> anywhere, last;
};
SettingForms OpenFileValues(std::string_view value, bool asWritten, bool cut) {
  SettingForms out;
  std::vector<std::string> texts{std::string(value)};
  // A character more may also keep a "/*" of the value from starting a comment.
  if (cut) texts.insert(texts.end(), {std::string(value) + "X", std::string(value) + "\""});
  for (const std::string& text : texts) {
    std::vector<std::string> forms;
    for (const std::string& f : ValueForms(text, {false, true}))
      if (StripQuotes(f).quoted) forms.push_back(f);
    if (!asWritten && !text.empty() && text.find_first_of(std::string(" \t,;=", 5)) == std::string::npos &&
        text[0] != '"' && text[0] != '\'')
      forms.insert(forms.begin(), text);
    for (const std::string& f : forms) {
      reading::Unquoted u = StripQuotes(asWritten ? f : Upper(f));
      if (u.text.substr(0, cut ? value.size() : std::string::npos) != value || u.text.size() < value.size()) continue;
      (u.quoted && !u.closed ? out.last : out.anywhere).push_back(f);
    }
  }
  return out;
}

// One setting of an OPENFILE_ID line: its key and the forms of its value.
struct OpenFileSetting {
  std::string key;
  SettingForms values;
};

// Calls accept(tail) on the settings text of each combination of the
// settings' value forms in the given order (the first setting's form
// varying slowest; only the last setting may take a form left open), and
// stops at the first tail accepted.  True when one was.
template <typename Accept>
bool EachCombination(const std::vector<OpenFileSetting>& settings, const std::vector<size_t>& order, size_t k,
                     std::string* tail, Accept& accept) {
  if (k == order.size()) return accept(*tail);
  const OpenFileSetting& setting = settings[order[k]];
  size_t keep = tail->size();
  auto tryForms = [&](const std::vector<std::string>& forms) {
    for (const std::string& form : forms) {
      tail->append(setting.key).append(form);
      bool accepted = EachCombination(settings, order, k + 1, tail, accept);
      tail->resize(keep);
      if (accepted) return true;
    }
    return false;
  };
  return tryForms(setting.values.anywhere) || (k + 1 == order.size() && tryForms(setting.values.last));
}

// The same over every order of the settings, orders in lexical order.
template <typename Accept>
bool FirstSettingsTail(const std::vector<OpenFileSetting>& settings, Accept accept) {
  std::vector<size_t> order(settings.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::string tail;
  do {
    if (EachCombination(settings, order, 0, &tail, accept)) return true;
  } while (std::next_permutation(order.begin(), order.end()));
  return false;
}

void SourceWriter::OpenFileIds(const Record& r, const ExtensionFields& x) {
  if (x.openFileIdList == 0) return;
  uint32_t first = Target(r.offset, x.openFileIdList);
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(first - list::kEntries), &l, &error)) return;
  WalkList(b_, l, [&](uint32_t e) {
    OpenFileIdEntry o;
    DecodeOpenFileIdEntry(b_, e, &o);
    std::string what = "OPENFILE_ID lead " + Shown(o.lead) + " second " + Shown(o.second) + " third " + Shown(o.third);
    // The texts in full: what the field kept, and a stand-in for what it lost
    // (X, or blanks for a second text of blanks only).
    bool blankSecond = o.flags & openid::kFlagBlankSecond;
    bool ok = true;
    auto full = [&](std::string_view kept, int32_t length, char filler) {
      // No line holds a text longer than a line.
      if (length < static_cast<int32_t>(kept.size()) || length > static_cast<int32_t>(reading::kLongestLine) ||
          (kept.size() < openid::kTextBytes && length != static_cast<int32_t>(kept.size())))
        ok = false;
      std::string t(kept);
      if (ok && length > static_cast<int32_t>(kept.size())) t.append(static_cast<size_t>(length) - kept.size(), filler);
      return t;
    };
    std::string lead = full(o.lead, o.leadLength, 'X');
    std::string second = full(o.second, o.secondLength, blankSecond ? ' ' : 'X');
    std::string third = full(o.third, o.thirdLength, 'X');
    bool rescan = o.flags & openid::kFlagRescan;
    // The settings after the pattern, in each order, in every combination of
    // the forms of their values; only the last may leave its quote open.
    // WORDNUM may also take a double quote behind its number (its reading
    // stops before it), which may keep a "/*" before it from starting a comment.
    std::vector<OpenFileSetting> parts{{" WORDNUM=", {{o.wordNum == -1 ? std::string("LAST") : Num(o.wordNum), Num(o.wordNum) + "\""}, {}}}};
    bool pathSearch = o.flags & openid::kFlagPathSearch;
    if (o.path != 0) {
      parts.push_back({pathSearch ? " PATHSEARCH=" : " PATH=", OpenFileValues(StringOf(e, o.path), pathSearch, false)});
    } else if (pathSearch) {
      ok = false;
    }
    if (!o.defaultExt.empty())
      parts.push_back({" DEFAULT_EXT=", OpenFileValues(o.defaultExt, false, o.defaultExt.size() == openid::kDefaultExtBytes)});
    if (o.flags & openid::kFlagNoBlanks) parts.push_back({" NO_BLANKS", {{""}, {}}});
    auto search = [&](const std::string& lead, const std::string& third) {
      // Patterns that may give the texts; the pattern's own reading picks.
      // The second text follows the last \F; a \R takes the text before it
      // as the second text (and marks the pattern), and a \C the text before
      // it as the third.  Texts the pattern gives and drops again may stand
      // between them, as the third text before the second, or as a "/*" or a
      // double quote where a comment needs one between the line's first two
      // quotes.
      std::vector<std::string> fronts{lead};
      for (const char* junk : {"", "/*", "\"", "\"/*"}) {
        if (*junk != '\0') fronts.push_back(lead + "\\F" + junk);
        fronts.push_back(lead + "\\C" + junk);
      }
      if (!third.empty()) fronts.push_back(lead + "\\F" + third + "\\C");
      std::vector<std::string> heads;
      for (const std::string& front : fronts) {
        if (rescan) {
          heads.insert(heads.end(), {front + "\\F" + second + "\\R", front + "\\R\\F" + second});
        } else {
          heads.push_back(front + "\\F" + second);
        }
      }
      if (rescan) heads.push_back(lead + "\\R");
      if (!rescan) heads.push_back(lead);
      std::vector<std::string> tails = third.empty() ? std::vector<std::string>{"", "\\C"}
                                                     : std::vector<std::string>{"", "\\C", "\\C" + third + "\\C", third + "\\C"};
      std::vector<std::string> patterns;
      for (const std::string& head : heads)
        for (const std::string& tail : tails)
          if (std::find(patterns.begin(), patterns.end(), head + tail) == patterns.end()) patterns.push_back(head + tail);
      // The first line, pattern form by pattern form, each with the settings'
      // forms in their order, that reads back; built one at a time, so that a
      // file whose entries have many forms is not held up by building them all.
      std::string line;
      for (const std::string& pattern : patterns) {
        if (!ok || reading::HasLowerCase(pattern)) break;
        reading::PatternTexts t = reading::CutOpenFilePattern(pattern);
        if (t.lead != lead || t.second != second || t.third != third || t.rescan != rescan || t.blankSecond != blankSecond)
          continue;
        for (const std::string& f : ClosedForms(pattern)) {
          bool found = FirstSettingsTail(parts, [&](const std::string& tail) {
            std::string form = f + tail;
            std::string candidate = "OPENFILE_ID = " + form;
            if (!reading::ReadsWhole(candidate) || StripQuotes(Upper(form)).text != pattern) return false;
            line = candidate;
            return true;
          });
          if (found) break;
        }
        if (!line.empty()) break;
      }
      return line;
    };
    std::string line = search(lead, third);
    // A \C after a backslash of the lead makes the third text the lead's own
    // end: where the lead lost characters that the third kept, they are the
    // third's.
    size_t k = lead.size() > third.size() ? lead.size() - third.size() : 0;
    if (line.empty() && ok && !third.empty() && k > 0 && k <= o.lead.size() && lead[k - 1] == '\\') {
      std::string joined(o.lead);
      for (size_t p = joined.size(); p < lead.size(); ++p) joined += p - k < o.third.size() ? o.third[p - k] : 'X';
      std::string end = joined.substr(k);
      if (joined != lead && end.compare(0, o.third.size(), o.third) == 0) line = search(joined, end);
    }
    if (!line.empty() && (o.leadLength > static_cast<int32_t>(o.lead.size()) ||
                          o.secondLength > static_cast<int32_t>(o.second.size()) ||
                          o.thirdLength > static_cast<int32_t>(o.third.size())))
      Put("* The compiled profile keeps 16 characters of a text; the ones after them stand for those it lost.");
    PutLine(line, what);
  });
}

// --- Comments and templates --------------------------------------------------

std::string SourceWriter::ConditionalsLine(const Record& r, const ExtensionFields& x) {
  if (x.conditionalsText == 0) {
    if (x.conditionalsCount != 3) Unreachable("the conditionals count " + Num(x.conditionalsCount) + " without conditionals");
    return "";
  }
  uint32_t text = Target(r.offset, x.conditionalsText);
  TextBlock block;
  std::string error;
  DecodeTextBlock(b_, *p_.Containing(text), &block, &error);
  std::vector<std::string> items = Owned(block.strings);
  std::string line;
  if (items.size() >= 3 && static_cast<int32_t>(items.size()) == x.conditionalsCount) {
    line = CommaListLine("CONDITIONALS", items);
  }
  if (line.empty()) Unreachable("the conditionals " + Items(block.strings));
  return line;
}

std::string SourceWriter::FieldTemplateLine(const Record& r, const ExtensionFields& x) {
  if (x.fieldTemplate == 0) return "";
  uint32_t data = Target(r.offset, x.fieldTemplate);
  FieldTemplate f;
  std::string error;
  DecodeFieldTemplate(b_, *p_.Containing(data), &f, &error);
  constexpr size_t kMaxFields = 25;
  std::vector<std::string> fields;
  for (const TemplateField& t : f.fields)
    fields.push_back(Num(t.column + 1) + (t.kind == field::kKindU ? " U" : " P"));
  std::string line = fields.empty() ? "FIELDTEMPLATE = ''" : "FIELDTEMPLATE = " + Join(fields, " ");
  if (fields.size() > kMaxFields || !reading::ReadsWhole(line)) {
    Unreachable("the field template " + Join(fields, " "));
    return "";
  }
  return line;
}

}  // namespace

Source PrintSource(const Profile& profile) { return SourceWriter(profile).Run(); }

}  // namespace kprodump
