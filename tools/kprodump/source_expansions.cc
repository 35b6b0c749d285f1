// The source of a section's expansions: the EXPAND_KEYWORD lines and the
// text lines after them.
#include "source_writer.h"

#include "cursor_mark.h"
#include "dump.h"
#include "view.h"

namespace kprodump::printer {

// --- Expansions ------------------------------------------------------------


std::string SourceWriter::ExpandKeywordLine(const std::vector<std::string>& keywords) {
  std::vector<std::string> written;
  for (const std::string& k : keywords) {
    std::string w;
    for (char c : k) w += c == ',' ? std::string("\\,") : std::string(1, c);
    written.push_back(w);
  }
  std::string text = Join(written, ", ");
  if (reading::HasLowerCase(text)) return "";
  return FirstValueLine({"EXPAND_KEYWORD"}, ValueForms(text, kWholeValue), [&](const std::string& f) {
    std::string v = ValueOf(f, true);
    if (v == "_RESET") return false;
    std::vector<std::string> cut = reading::ExpansionKeywords(v);
    if (cut != keywords || AnalyseMarkers(cut[0]).length == 0) return false;
    return std::none_of(cut.begin(), cut.end(), [](const std::string& k) { return k.empty(); });
  }, kPacked);
}

namespace {

// The EXPAND_REPLACE value that stores a text line: its first cursor mark as "\c"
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
  size_t cursor = text.find(kCursorMark);
  if (cursor != std::string_view::npos && (cursor == 0 || text[cursor - 1] != '\\'))
    return escape(text.substr(0, cursor)) + "\\c" + std::string(text.substr(cursor + 1));
  return escape(text);
}

// The text line an EXPAND_REPLACE or EXPAND_MACRO line stores for the
// value as written.
std::string StoredTextLine(const std::string& line, const std::string& written) {
  std::string text = StripQuotes(written).text;
  if (StartsWith(line, "EXPAND_MACRO")) return "MACRO " + text;
  MarkCursor(text.data());
  return text.c_str();
}

// The line that stores a text line: an EXPAND_REPLACE line (unless the
// line is the last one of a macro), then, for a line that reads
// "MACRO ...", an EXPAND_MACRO line.  Before the text's last line such a
// line is what a macro line writes too, and the line after it decides the
// text's kind again.
std::string TextLine(std::string_view line, bool lastOfMacro) {
  static const std::vector<std::string> kReplace{"EXPAND_REPLACE"}, kMacro{"EXPAND_MACRO"}, kNone;
  bool macroLine = StartsWith(line, "MACRO ");
  std::vector<std::string> replaceForms, macroForms;
  if (!(lastOfMacro && macroLine)) replaceForms = ValueForms(ReplaceValue(line), kWholeValue);
  if (macroLine) macroForms = ValueForms(line.substr(6), kWholeValue);
  Chained lines{ValueLines{replaceForms.empty() ? kNone : kReplace, replaceForms, kEverySeparator},
                ValueLines{macroForms.empty() ? kNone : kMacro, macroForms, kEverySeparator}};
  return FirstReadBack(lines, [&](const std::string& l, const std::string& written) {
    return reading::ReadsWhole(l) && StoredTextLine(l, written) == line;
  });
}

}  // namespace

void SourceWriter::TextLines(const Expansion& group) {
  for (size_t j = 0; j < group.lines.size(); ++j) {
    std::string_view line = group.lines[j];
    bool lastOfMacro = j + 1 == group.lines.size() && group.macro;
    std::string l = TextLine(line, lastOfMacro);
    if (lastOfMacro && StartsWith(line, "MACRO ")) {
      PutLine(l, "EXPAND_MACRO " + Abbreviated(line.substr(6)));
      return;
    }
    PutLine(l, "EXPAND_REPLACE " + Abbreviated(line));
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

std::vector<Expansion> SourceWriter::ReadExpansions(const Record& r, const ExtensionFields& x) const {
  std::vector<Expansion> list;
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(Target(r.offset, x.expansionList) - list::kEntries), &l, &error)) return list;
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
    x.analysis = AnalyseMarkers(x.keyword);
    list.push_back(std::move(x));
  });
  return list;
}

namespace {

// Groups: the keywords one EXPAND_KEYWORD line can give, sharing a text (or
// none), the macro mark and the field markers of the line's first keyword.
std::vector<Keywords> Groups(const std::vector<Expansion>& list) {
  auto sameGroup = [](const Expansion& a, const Expansion& b) {
    return a.text == b.text && a.macro == b.macro && std::equal(a.segments, a.segments + 3, b.segments) &&
           std::equal(a.markers, a.markers + 3, b.markers);
  };
  std::vector<Keywords> groups;
  for (const Expansion& e : list) {
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& members) { return sameGroup(*members[0], e); });
    if (g == groups.end()) {
      groups.push_back({&e});
    } else {
      g->push_back(&e);
    }
  }
  return groups;
}

bool Holds(const Keywords& keywords, const Expansion* e) {
  return std::find(keywords.begin(), keywords.end(), e) != keywords.end();
}

}  // namespace

bool SourceWriter::Fits(const Keywords& keywords) {
  std::vector<std::string> texts;
  for (const Expansion* e : keywords) texts.push_back(e->keyword);
  return !ExpandKeywordLine(texts).empty();
}

// Each group's lines: a keyword that gives the group's markers leads a line,
// the others follow it on that line while the line fits, else on a line of
// their own behind a lead.  A group without a lead borrows a keyword of
// another group that gives its markers; that keyword's own group sets it
// again later.
void SourceWriter::PlanGroup(const Keywords& members, const std::vector<Expansion>& list, std::vector<Planned>* plan,
                             std::vector<Planned>* borrowing) {
  Keywords leads;
  for (const Expansion* e : members)
    if (e->Leads()) leads.push_back(e);
  bool borrowed = leads.empty();
  if (borrowed) {
    for (const Expansion& d : list)
      if (d.Leads() && members[0]->SameMarkers(d.analysis) && !Holds(members, &d)) leads.push_back(&d);
    // No keyword keeps these markers as its own: one that gives them when it
    // leads a line, and that a later line of its own group sets again.
    if (leads.empty()) {
      for (const Expansion& d : list)
        if (members[0]->SameMarkers(d.analysis) && !Holds(members, &d)) leads.push_back(&d);
    }
  }
  // The shorter a lead, the more keywords follow it on a line.
  std::stable_sort(leads.begin(), leads.end(),
                   [](const Expansion* a, const Expansion* b) { return a->keyword.size() < b->keyword.size(); });
  std::vector<Keywords> lines;
  for (const Expansion* e : members) {
    if (!lines.empty() && e->Follows()) {
      Keywords longer = lines.back();
      longer.push_back(e);
      if (Fits(longer)) {
        lines.back() = longer;
        continue;
      }
    }
    PlaceKeyword(e, members, leads, borrowed, list, &lines, borrowing);
  }
  for (auto& keywords : lines) (borrowed ? borrowing : plan)->push_back({keywords, members[0]});
}

// A keyword that does not follow on the group's last line: on a line of its
// own, as a lead, or behind a lead.
void SourceWriter::PlaceKeyword(const Expansion* e, const Keywords& members, const Keywords& leads, bool borrowed,
                                const std::vector<Expansion>& list, std::vector<Keywords>* lines,
                                std::vector<Planned>* borrowing) {
  bool lead = e->Leads() && !borrowed;
  if (lead && Fits({e})) return lines->push_back({e});
  // A lead that cannot stand alone (_RESET) is named twice, or takes a
  // keyword of another group after it, which that group sets again later.
  if (lead && e->Follows() && Fits({e, e})) return lines->push_back({e, e});
  if (lead) {
    auto other = std::find_if(list.begin(), list.end(),
                              [&](const Expansion& o) { return o.Follows() && !Holds(members, &o) && Fits({e, &o}); });
    if (other != list.end()) {
      borrowing->insert(borrowing->begin(), {{e, &*other}, members[0]});
      return;
    }
  }
  // A keyword whose own markers are the group's, but whose length is its
  // whole text's, is its own lead: named twice on a line.
  if (e->Follows() && e->SameMarkers(e->analysis) && e->analysis.length > 0 && Fits({e, e}))
    return lines->push_back({e, e});
  for (const Expansion* l : leads) {
    if (!e->Follows() || l == e || !Fits({l, e})) continue;
    return lines->push_back({l, e});
  }
  Unreachable("the expansion keyword " + Abbreviated(e->keyword) + " with length " + Num(e->length));
}

// One line (or more) naming every keyword in the list's order, for lines
// that do not name them in that order themselves.  Lines as long as they
// fit; a keyword that cannot start a line (_RESET, a marker alone) starts
// one with the keywords after it.
void SourceWriter::KeywordOrder(const std::vector<Expansion>& list) {
  Put("* The expansion keywords in the order of the list; the lines below give each its text.");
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
  if (valid) return Put(ExpandKeywordLine(chunk));
  for (const std::string& k : chunk) Unreachable("the expansion keyword " + Abbreviated(k) + " in its place in the list");
}

void SourceWriter::Expansions(const Record& r, const ExtensionFields& x) {
  if (x.expansionList == 0) return;
  std::vector<Expansion> list = ReadExpansions(r, x);
  if (list.empty()) return;
  std::vector<Planned> plan, borrowing;
  for (const Keywords& members : Groups(list)) PlanGroup(members, list, &plan, &borrowing);
  // The list's order is the order in which the lines first name the
  // keywords; when the lines cannot give it, one line names them all first.
  std::vector<Planned> all = borrowing;
  all.insert(all.end(), plan.begin(), plan.end());
  Keywords named, order;
  for (const Planned& p : all)
    for (const Expansion* e : p.keywords)
      if (!Holds(named, e)) named.push_back(e);
  for (const Expansion& e : list) order.push_back(&e);
  if (named != order) KeywordOrder(list);
  for (const Planned& p : all) {
    if (!ExpansionLine(p.keywords, *p.group)) {
      for (const Expansion* e : p.keywords) Unreachable("the expansion keyword " + Abbreviated(e->keyword));
    }
  }
}

}  // namespace kprodump::printer
