// The source of the extension sections: the EXTENSION lines, and each
// section's switches, layout, strings, keys, comments and templates.
#include "source_writer.h"

#include <map>
#include <set>

#include "dump.h"
#include "keys.h"
#include "view.h"

namespace kprodump::printer {

// --- Extension sections ----------------------------------------------------

namespace {

// The token that gives a name its pattern flag, or "" when none does.
std::string NameToken(const NameEntry& n) {
  std::string name(n.name);
  // ExtensionLine joins tokens with blanks and compares them after upper-casing, so a stored name
  // with a lower-case letter, blank, tab or comma gets no token.
  if (name.empty() || reading::HasLowerCase(name) || name.find_first_of(" \t,") != std::string::npos) return "";
  uint32_t natural = NameOfToken(name).second;
  if (NameOfToken(name).first != name) return "";  // the compiler would cut it at its dot
  // natural is the flag the bare token gives. When the entry holds another flag, the only other
  // spelling tried is a ".*" suffix: C with flag 1 where the bare name gives something else
  // becomes C.*. A name with a dot, or with any other flag, gets no token.
  if (n.patternFlag == natural) return name;
  if (n.patternFlag == 1 && name.find('.') == std::string::npos) return name + ".*";
  return "";
}

}  // namespace

std::string SourceWriter::ExtensionLine(const std::vector<std::string>& tokens,
                                        const std::vector<std::pair<std::string, uint32_t>>& expected) {
  // An empty result means that no form of the joined tokens reads back as exactly the expected
  // names, flags and order. Callers rely on this to test whether one more name still fits, so
  // expected must list the same names as tokens, in the same order.
  std::string text = Join(tokens, " ");
  if (text == "*") text = "*,";  // "*" alone would make the section the all-extensions one
  auto accepts = [&](const std::string& f) {
    std::string v = ValueOf(f, true);
    return v != "*" && ExtensionNames(v) == expected;
  };
  return FirstValueLine({"EXTENSION"}, ValueForms(text, kWholeValue), accepts, kPacked);
}

// The records in the order of their first name, with their names and the
// token of each name; a name no token gives is named as unreachable.
SourceWriter::NamedRecords SourceWriter::CollectNames() {
  NamedRecords out;
  std::set<std::string_view> seen;
  for (const NameEntry& n : g_.names) {
    const Record* r = NamedRecord(p_, n);
    std::string token = NameToken(n);
    // A name that leads to no record is dropped before it reaches seen, so it does not make a
    // later entry of the same name count as a repeat.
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
    // The keys are the addresses of the entries in g_.names, so that container must stay unchanged
    // while the result is in use.
    out.tokens[&n] = token;
    // This test must come before the next line, which creates the map entry. In the other order
    // the count would be 1 at once and no record would be listed.
    if (!out.names.count(r)) out.records.push_back(r);
    out.names[r].push_back(&n);
  }
  return out;
}

// Lines naming every name in table order, as many to a line as fit.
void SourceWriter::NamesInTableOrder(const std::vector<const NameEntry*>& inTable, NamedRecords& named) {
  Put("");
  Put("* Every extension name, in the order the editor looks them up; the");
  Put("* sections below give each its settings.");
  std::vector<std::string> chunk;
  std::vector<std::pair<std::string, uint32_t>> expected;
  bool valid = false;
  // The chunk grows name by name, and valid tells whether it could be written before the latest
  // name was added. If A B fits and A B C does not, the line for A B is written and a new chunk
  // starts with C.
  for (const NameEntry* n : inTable) {
    chunk.push_back(named.tokens[n]);
    expected.emplace_back(std::string(n->name), n->patternFlag);
    if (!ExtensionLine(chunk, expected).empty()) {
      valid = true;
      continue;
    }
    // A chunk that has not yet been writable keeps growing instead of being cut, because a later
    // name may make the line acceptable.
    if (!valid) continue;
    chunk.pop_back();
    expected.pop_back();
    Put(ExtensionLine(chunk, expected));
    chunk = {named.tokens[n]};
    expected = {{std::string(n->name), n->patternFlag}};
    valid = !ExtensionLine(chunk, expected).empty();
  }
  // The last chunk is still pending when the loop ends. If it never became writable, its names are
  // reported one by one.
  if (valid) return Put(ExtensionLine(chunk, expected));
  for (const auto& [name, flag] : expected) Unreachable("the extension name " + Quote(name) + " in its place in the name table");
}

void SourceWriter::Extensions() {
  NamedRecords named = CollectNames();
  if (named.records.empty()) return;
  // inTable holds the names in table order and bySection the order in which the sections alone
  // would define them. If A and C share one record and B has another, the table gives A B C but
  // the sections give A C B, so the names have to be listed first.
  std::vector<const NameEntry*> inTable, bySection;
  for (const NameEntry& n : g_.names)
    if (named.tokens.count(&n)) inTable.push_back(&n);
  for (const Record* r : named.records) bySection.insert(bySection.end(), named.names[r].begin(), named.names[r].end());
  const Record* star = nullptr;
  for (const NameEntry* n : inTable)
    if (n->name == "*") star = NamedRecord(p_, *n);
  // A section after the one named "*" would start as a copy of it, and the
  // sections' order may not give the names' order: then every name is
  // defined first, so that each section starts from the defaults.
  if (bySection != inTable || (star != nullptr && star != named.records.back())) NamesInTableOrder(inTable, named);
  for (const Record* r : named.records) {
    std::vector<std::string> t;
    for (const NameEntry* n : named.names[r]) t.push_back(named.tokens[n]);
    Section(*r, named.names[r], t);
  }
}

void SourceWriter::Section(const Record& r, const std::vector<const NameEntry*>& names,
                           const std::vector<std::string>& tokens) {
  // The names in lines that fit; each further line also names the last name
  // of the line before it, so that its section starts as a copy of this one.
  std::vector<std::vector<size_t>> lines{{}};
  // names and tokens run in parallel, and a line is a list of indexes into both. A carrier of
  // SIZE_MAX means that the line carries no name over.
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
  // The line before is finished and holds at least one name whenever this is called with an index
  // above 0, because a new line is opened only after a valid one gave up its latest name. That
  // keeps back() defined.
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
    // The name that did not fit moves to a line of its own. With A B on the first line and C too
    // many, the lines become {0, 1} and {2}, and the second is written as C B, where B is the
    // carrier.
    lines.back().pop_back();
    lines.push_back({i});
    valid = !line(lines.back(), carrierOf(lines.size() - 1)).empty();
  }
  // Only the last line can still be invalid here, since a new one is opened only after a valid
  // one. Its names are reported and the line is dropped; if no line remains, the section's
  // settings are not written either.
  if (!valid) {
    for (size_t i : lines.back()) Unreachable("the extension name " + Quote(names[i]->name));
    lines.back().clear();
  }
  if (lines.back().empty()) lines.pop_back();
  if (lines.empty()) return;
  Put("");
  Put(line(lines[0], SIZE_MAX));
  // The settings must stand between the first line and the further ones: those copy the section as
  // it is at that point, and written earlier they would copy it without its settings.
  Content(r);
  for (size_t i = 1; i < lines.size(); ++i) Put(line(lines[i], carrierOf(i)));
}

void SourceWriter::ExtensionStrings(const Record& r, const ExtensionFields& x) {
  for (const StringSlot* s = kExtensionStringSlots; s->keyword != nullptr; ++s) {
    // A zero offset means that the slot holds no string, which differs from an offset to an empty
    // text: that one still goes on to PutLine.
    int32_t value = ExtensionInt(b_, r, s->offset);
    if (value == 0) continue;
    std::string_view text = StringOf(r.offset, value);
    PutLine(WholeValueLine(s->keyword, text, false), std::string(s->keyword) + " = " + Abbreviated(text));
  }
  if (x.dataFont != 0) {
    std::string_view text = StringOf(r.offset, x.dataFont);
    PutLine(WholeValueLine("FONT DATA", text, true), "FONT DATA " + Abbreviated(text));
  }
}

void SourceWriter::KeywordLists(const Record& r, const ExtensionFields& x) {
  std::string error;
  auto keywordList = [&](const char* keyword, int32_t value) {
    if (value == 0) return;
    TextBlock block;
    if (!DecodeTextBlock(b_, *p_.Containing(Target(r.offset, value)), &block, &error)) return;
    std::vector<std::string_view> words;
    for (std::string_view s : block.strings) {
      // An empty string ends the list, so strings of the block after it are not written as
      // keywords.
      if (s.empty()) break;
      words.push_back(s);
    }
    KeywordRun(keyword, words);
  };
  keywordList("HIGHLIGHT_KEYWORD", x.highlightKeywords);
  keywordList("ALT_HIGHLIGHT_KW", x.altHighlightKeywords);
  if (x.highlightTags != 0) {
    ItemList items;
    // The offset points one byte past the start of the item record, so the lookup steps back by
    // one: a target of 101 finds the record at 100.
    DecodeItems(b_, *p_.At(Target(r.offset, x.highlightTags) - 1), &items, &error);
    PutLine(TagsLine(items.items), "the highlight tags " + Items(items.items));
  }
  for (auto [keyword, value] : {std::pair{"INDENT_KEYWORDS", x.indentKeywords}, std::pair{"UNDENT_KEYWORDS", x.undentKeywords}}) {
    std::string line = IndentLine(keyword, r, value);
    if (!line.empty()) Put(line);
  }
}

void SourceWriter::Comments(const Record& r, const ExtensionFields& x) {
  if (x.commentFormat != 0) {
    uint32_t f = x.commentFormat;
    // At most one of the four placement flags may be set, and quick alignment excludes both kinds
    // of quick conversion. A value that breaks either rule is reported instead of written.
    int placements = 0;
    for (uint32_t bit : {kCommentLeft, kCommentRight, kCommentCConditional, kCommentCppConditional})
      if (f & bit) ++placements;
    if (placements >= 2 || ((f & kCommentAlignQuick) && (f & (kCommentConvertQuick | kCommentConvertAllQuick))))
      Unreachable("the comment formatting " + FlagsText(f, kCommentFormatFlags) + " (its flags conflict)");
    else
      Put("COMMENT_FORMATTING = " + FlagsText(f, kCommentFormatFlags));
  }
  // Columns 40 and 8 are the defaults and give no line. The first column is written whenever
  // either differs, the second only when it is not 8: 40 and 12 give "40, 12", while 50 and 8 give
  // "50".
  if (x.commentColumn != 40 || x.commentColumn2 != 8)
    Put("COMMENT_COLUMN = " + Num(x.commentColumn) + (x.commentColumn2 == 8 ? "" : ", " + Num(x.commentColumn2)));
  // The forms are tried in this order, single quotes, double quotes, then bare, and each must read
  // back as the same character. This matters when the escape is itself a quote.
  if (x.commentEscape != 0) {
    std::string c(1, static_cast<char>(x.commentEscape));
    std::vector<std::string> forms = {"'" + c + "'", "\"" + c + "\"", c};
    std::string l = FirstValueLine({"COMMENT_ESCAPE"}, forms,
                                   [&](const std::string& f) { return CommentEscapeOf(f) == x.commentEscape; }, kValueRunsOn);
    PutLine(l, "the comment escape " + CharText(x.commentEscape));
  }
  if (std::string line = ConditionalsLine(r, x); !line.empty()) Put(line);
  if (std::string line = FieldTemplateLine(r, x); !line.empty()) Put(line);
}

void SourceWriter::Content(const Record& r) {
  ExtensionFields x;
  std::string error;
  // The record is decoded once and every part works from x. Parts that also take r need it because
  // the offsets in x count from the record's start.
  DecodeExtension(b_, r, &x, &error);
  // The order of these calls is the order of lines in the printed section. The expected texts in
  // source_test.cc fix it, for example KEY lines ahead of MENU lines, so moving a call changes the
  // output.
  Switches(x);
  Layout(x);
  ExtensionStrings(r, x);
  Keys(r, x);
  Menus(r, x);
  KeywordLists(r, x);
  InputKeywords(r, x);
  StyleWords(r, x);
  Expansions(r, x);
  FunctionIds(r, x);
  OpenFileIds(r, x);
  Comments(r, x);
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
      // With both marks set, the "off" line comes first and this one second, so the switch ends up
      // on. The reverse order would leave it off.
      if (w.on & row->bit) Put(std::string(row->keyword) + " = " + row->setValue);
    }
  }
}

void SourceWriter::Layout(const ExtensionFields& x) {
  // Stops count up to the first zero slot. One stop at 1 with increment 8 is the default and needs
  // no line.
  int n = 0;
  while (n < kExtTabSlots && x.tabStops[n] != 0) ++n;
  int32_t inc = x.tabIncrement;
  if (!(n == 1 && x.tabStops[0] == 1 && inc == 8)) {
    std::string text;
    std::vector<std::string> stops;
    for (int i = 0; i < n; ++i) stops.push_back(Num(x.tabStops[i]));
    // Examples: no stops and increment 4 give ",4"; one stop at 1 and increment 4 give "4"; stops
    // 5 and 9 with increment 4 give "5 9,4", and with increment 0 "5 9". More than 30 stops leave
    // the text empty, and so the line. The increment 0 case must precede the one for a stop at 1,
    // which would otherwise write "0".
    if (n == 0) {
      text = "," + Num(inc);
    } else if (n == 1 && inc == 0) {
      text = "";  // one stop with increment 0: a TABS line of one stop takes it as the increment
    } else if (n == 1 && x.tabStops[0] == 1) {
      text = Num(inc);
    } else if (n <= 30) {
      text = Join(stops, " ") + (inc != 0 || n == 1 ? "," + Num(inc) : "");
    }
    // The stops are read from the line on, token by token.
    std::string line = text.empty() ? "" : FirstValueLine({"TABS"}, {text}, AsWritten, kValueRunsOn);
    PutLine(line, "the tab stops " + Join(stops, " ") + " with increment " + Num(inc));
  }
  // All four margins are written as soon as one differs from its default: a change of the second
  // to 80 gives "1 80 1 77".
  if (x.margins[0] != 1 || x.margins[1] != 100 || x.margins[2] != 1 || x.margins[3] != 77)
    Put("MARGINS = " + Num(x.margins[0]) + " " + Num(x.margins[1]) + " " + Num(x.margins[2]) + " " + Num(x.margins[3]));
  if (x.saveOptions != 0) {
    uint32_t s = x.saveOptions;
    if ((s & kSaveTabs) && (s & kSaveNoTabs)) {
      Unreachable("the save options " + SaveOptionsText(s) + " (/T and /NOTABS exclude each other)");
    } else {
      // /CRCRLF first: it clears the line-end bits the option after it sets.
      std::string text = (s & kSaveCrCrLf) ? "/CRCRLF" : "";
      // The bit is masked out so that SaveOptionsText does not name /CRCRLF a second time.
      if (s & ~kSaveCrCrLf) text += (text.empty() ? "" : " ") + SaveOptionsText(s & ~kSaveCrCrLf);
      Put("SAVE_OPTIONS = " + text);
    }
  }
  if (x.codeIndent != 2) Put("CODE_INDENT = " + Num(x.codeIndent));
  if (x.autosave != 0) Put("AUTOSAVE = " + Num(x.autosave));
  // The default is -1, so a limit of 0 is written out.
  if (x.undoLimit != -1) Put("UNDO_LIMIT = " + Num(x.undoLimit));
  if (x.keywordTranslation != 0) Put(std::string("KEYWORD_TRANS = ") + KeywordTranslationName(x.keywordTranslation));
}

void SourceWriter::Keys(const Record& r, const ExtensionFields& x) {
  std::set<uint32_t> seen;
  // The keys form a linked list. The walk ends at a zero link, and seen ends it at a key already
  // visited, so a chain that loops back still terminates.
  for (uint32_t at = x.firstKey != 0 ? Target(r.offset, x.firstKey) : 0; at != 0 && seen.insert(at).second;) {
    ExtensionKey k;
    std::string error;
    const Record* key = p_.At(at);
    if (key == nullptr || !DecodeExtensionKey(b_, *key, &k, &error)) break;
    // The command text is a record of its own that starts where the key record ends.
    std::string_view command = RecordText(b_, *p_.At(key->end));
    std::string name = KeyName(k.code);
    PutLine(KeyLine(name, command), "KEY " + name + " " + Abbreviated(command));
    // The link counts from the key that holds it, not from the section's record as firstKey does.
    at = k.link != 0 ? Target(at, k.link) : 0;
  }
}


// --- Comments and templates --------------------------------------------------

std::string SourceWriter::ConditionalsLine(const Record& r, const ExtensionFields& x) {
  if (x.conditionalsText == 0) {
    // Without a text, a count of 3 is the normal state and passes silently; any other count is
    // reported because no line would produce it.
    if (x.conditionalsCount != 3) Unreachable("the conditionals count " + Num(x.conditionalsCount) + " without conditionals");
    return "";
  }
  uint32_t text = Target(r.offset, x.conditionalsText);
  TextBlock block;
  std::string error;
  DecodeTextBlock(b_, *p_.Containing(text), &block, &error);
  std::vector<std::string> items = Owned(block.strings);
  std::string line;
  // The list needs at least three items and must match the stored count. Otherwise the line stays
  // empty and is reported below, as it is when no written form reads back as the same items.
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
  // Columns are stored from 0 and written from 1, so column 4 of kind U becomes "5 U".
  for (const TemplateField& t : f.fields)
    fields.push_back(Num(t.column + 1) + (t.kind == field::kKindU ? " U" : " P"));
  std::string line;
  // A template without fields is written as an empty quoted value, which keeps it apart from a
  // section with no template at all. One with more than 25 fields is not tried and is reported.
  if (fields.size() <= kMaxFields)
    line = FirstValueLine({"FIELDTEMPLATE"}, {fields.empty() ? "''" : Join(fields, " ")}, AsWritten, kValueRunsOn);
  if (line.empty()) {
    Unreachable("the field template " + Join(fields, " "));
    return "";
  }
  return line;
}

}  // namespace kprodump::printer
