// The settings one extension gets: its tag-11 record with every position
// followed to what it names.
#include <map>
#include <set>
#include <tuple>

#include "dump.h"
#include "format.h"
#include "keys.h"
#include "records.h"
#include "settings.h"
#include "view.h"

using namespace kformat;

namespace kprodump {

using namespace kpro;

namespace {

// Chains and lists are followed at most this far, so a damaged file cannot
// make the view run on.
constexpr int kMaxSteps = 100000;

// Writes the settings of one extension record into a Blocks. Run decodes the record into x_ and
// calls the section methods in display order; those open a heading and follow the positions in x_
// through Follow, or Text for strings. A position counts from the record or entry that holds it,
// so the holder's offset is passed along with every value. Bad positions become "(invalid: ...)"
// text in the output instead of stopping the view.
class ExtensionView {
 public:
  ExtensionView(const Profile& p, const Record& r, bool complete)
      : p_(p), b_(p.bytes()), r_(r), complete_(complete) {}

  void Run(Blocks* out);

 private:
  bool Follow(uint32_t holder, int32_t value, Target kind, uint32_t* target, bool keepRemoved = false);
  std::string Text(uint32_t holder, int32_t value);  // a string field as a quoted text
  void Switches();
  void Keys();
  void Menus();
  void InputKeywords();
  void StyleWords();
  void Expansions();
  void FunctionIds();
  void OpenFileIds();
  void TextList(const char* what, int32_t value, bool keepRemoved = false);
  // "(length 2, segments 0 -1 -1, markers -1 -1 -1)" of an expansion entry.
  static std::string Analysis(const ExpandEntry& x);
  // " PATTERN_LENGTH=n" when the stored length is not the pattern's.
  std::string PatternLength(uint32_t entry, const FunctionIdEntry& f);

  // The profile and the record are held by reference and must outlive this object; both users
  // below create it for a single Run.
  const Profile& p_;
  const Bytes& b_;
  const Record& r_;
  // Also what the editor reads that the short view leaves out.
  bool complete_;
  // Filled by DecodeExtension in Run; the section methods read it and must not be called before
  // that.
  ExtensionFields x_;
  // Set at the start of Run, since the section methods and Follow write through it without a null
  // test.
  Blocks* out_ = nullptr;
};

// Turns a position held at offset holder into a file offset, and accepts it only if something of
// the wanted kind lies there. Zero means the setting is absent and returns false silently. A bad
// position returns false after writing an item, so the caller must have opened its heading first.
bool ExtensionView::Follow(uint32_t holder, int32_t value, Target kind, uint32_t* target, bool keepRemoved) {
  if (value == 0 || (keepRemoved && value == kRemovedList)) return false;
  if (!ResolveRelative(holder, value, p_.size(), target) || !IsTarget(p_, *target, kind)) {
    out_->Item("(invalid: " + PositionText(p_, holder, value, kind, keepRemoved) + ")");
    return false;
  }
  return true;
}

// Returns the error text instead of writing it, so that it can stand in the middle of a line. Zero
// gets no special treatment here, which is why callers test optional fields such as a menu command
// or a macro before calling.
std::string ExtensionView::Text(uint32_t holder, int32_t value) {
  uint32_t t;
  std::string_view text;
  if (ResolveRelative(holder, value, p_.size(), &t) && IsTarget(p_, t, Target::kStringText) && b_.Text(t, &text))
    return Quote(text);
  return "(invalid: " + PositionText(p_, holder, value, Target::kStringText, false) + ")";
}

// Unlike the global switches, an extension switch has three states, kept in a pair of bit masks. A
// bit in the on mask gives the set value, a bit in the off mask gives "not" and that value, and a
// bit in neither gives "(not set)". If both masks have the bit, the on mask wins.
void ExtensionView::Switches() {
  out_->Heading("switches", true);
  struct Word {
    const SwitchWord* table;
    uint32_t on, off;
  };
  for (const Word& w : {Word{kExtensionSwitches, x_.switches, x_.switchesOff},
                        Word{kExtensionSwitches2, x_.switches2, x_.switches2Off}}) {
    const SwitchWord* table = w.table;
    uint32_t on = w.on, off = w.off;
    for (const SwitchWord* row = table; row->keyword != nullptr; ++row) {
      std::string state = (on & row->bit)    ? std::string(row->setValue)
                          : (off & row->bit) ? "not " + std::string(row->setValue)
                                             : "(not set)";
      out_->Keyed(row->keyword, state);
    }
  }
}

// The short view writes a line per record while walking the chain. The complete view collects the
// commands first and writes them afterwards in key table order.
void ExtensionView::Keys() {
  out_->Heading("keys", true, "KEY ");
  uint32_t at;
  if (!Follow(r_.offset, x_.firstKey, Target::kExtensionKey, &at)) return;
  std::set<uint32_t> seen;
  // The complete view: each key once, by key name, with its last command.
  std::map<uint32_t, std::string> last;
  // A chain that links back to a record already visited ends at the failed insert, before the step
  // limit is reached.
  for (int step = 0; step < kMaxSteps && seen.insert(at).second; ++step) {
    ExtensionKey k;
    std::string error;
    const Record* r = p_.At(at);
    if (r == nullptr || !DecodeExtensionKey(b_, *r, &k, &error)) break;
    // The command is not reached by a position: it is the string record that starts where the key
    // record ends.
    const Record* s = p_.At(r->end);
    std::string command = s != nullptr && s->tag == kTagString ? Quote(RecordText(b_, *s)) : "(no string record)";
    if (complete_) {
      // Later records overwrite earlier ones. If a chain binds one key to "a" and then to "b", the
      // complete view shows "b" alone, while the short view shows both lines.
      last[k.code] = command;
    } else {
      out_->Keyed(KeyName(k.code), command);
    }
    // The holder is passed by value, so at can serve as the starting point and receive the next
    // offset in one call.
    if (k.link == 0 || !Follow(at, k.link, Target::kExtensionKey, &at)) break;
  }
  // In the short view last is empty and this loop does not run. Erasing a code once written keeps
  // a second name for the same code from writing it again.
  for (int i = 0; i < kKeyNameCount && !last.empty(); ++i) {
    auto it = last.find(KeyNameTable[i].keyCode);
    if (it == last.end()) continue;
    out_->Keyed(KeyName(it->first), it->second);
    last.erase(it);
  }
  // What remains are codes without a row in the key table, in ascending order.
  for (const auto& [code, command] : last) out_->Keyed(KeyName(code), command);
}

// Menus and their items form a single chain; an item belongs to the menu before it, which the
// output shows by indenting items one level deeper.
void ExtensionView::Menus() {
  out_->Heading("menus");
  uint32_t at;
  // Tested before Follow, which would otherwise take the removed mark for a position.
  if (x_.firstMenu == kRemovedList) return out_->Item("(removed)");
  if (!Follow(r_.offset, x_.firstMenu, Target::kMenu, &at)) return;
  std::set<uint32_t> seen;
  for (int step = 0; step < kMaxSteps && seen.insert(at).second; ++step) {
    MenuRecord m;
    std::string error;
    const Record* r = p_.At(at);
    if (r == nullptr || !DecodeMenu(b_, *r, &m, &error)) break;
    // The first-record mark is masked out, so a record is recognised as an item whether or not it
    // starts the chain.
    bool item = (m.kind & ~menu::kKindFirst) == menu::kKindItem;
    std::string line = item ? "MENUITEM " : "MENU ";
    line += Text(at, m.label);
    if (m.command != 0) line += " = " + Text(at, m.command);
    if (!item) line += " (width " + std::to_string(m.width) + ")";
    // The kind a record should have at this place in the chain: menu or item, plus the first mark
    // at step 0 alone. The complete view prints the kind when it differs, for example when a later
    // record also carries the first mark.
    uint32_t expected = (item ? menu::kKindItem : menu::kKindMenu) | (step == 0 ? menu::kKindFirst : 0);
    if (complete_ && m.kind != expected) line += " (kind " + std::to_string(m.kind) + ")";
    out_->Item(line, item ? 2 : 1);
    if (m.next == 0 || !Follow(at, m.next, Target::kMenu, &at)) break;
  }
}

// One line per record of the chain, with its keywords and, if it has one, its macro. The macro's
// position counts from this record, not from the extension record.
void ExtensionView::InputKeywords() {
  out_->Heading("input keywords");
  uint32_t at;
  if (!Follow(r_.offset, x_.inputKeywords, Target::kInputKeywords, &at)) return;
  std::set<uint32_t> seen;
  for (int step = 0; step < kMaxSteps && seen.insert(at).second; ++step) {
    kpro::InputKeywords in;
    std::string error;
    const Record* r = p_.At(at);
    if (r == nullptr || !DecodeInputKeywords(b_, *r, &in, &error)) break;
    out_->Item(Items(in.keywords) + (in.macro != 0 ? " macro " + Text(at, in.macro) : ""));
    if (in.next == 0 || !Follow(at, in.next, Target::kInputKeywords, &at)) break;
  }
}

// Only the start is found by a position; the words after it have no links and are read record
// after record. A record that fails to decode ends the list.
void ExtensionView::StyleWords() {
  out_->Heading("style words");
  uint32_t at;
  if (!Follow(r_.offset, x_.styleWords, Target::kStyleWord, &at)) return;
  // Consecutive style word records, up to the first byte that is not 19.
  for (const Record* r = p_.At(at); r != nullptr && r->tag == kTagStyleWord; r = p_.At(r->end)) {
    StyleWord s;
    std::string error;
    if (!DecodeStyleWord(b_, *r, &s, &error)) break;
    out_->Item(Quote(s.word) + " " + FlagsText(s.flags, kStyleWordFlags));
  }
}

// Writes one item per keyword, with the lines of its text one level deeper.
void ExtensionView::Expansions() {
  out_->Heading("expansions");
  uint32_t at;
  if (!Follow(r_.offset, x_.expansionList, Target::kExpansionList, &at)) return;
  ListRecord l;
  std::string error;
  // The position names the first entry, not the record, so list::kEntries is subtracted to get
  // back to the record's start. The result of At is dereferenced untested and relies on Follow
  // having accepted the position as a list of this kind.
  if (!DecodeList(b_, *p_.At(at - list::kEntries), &l, &error)) return;
  // e is the offset of the entry, and the positions inside the entry count from there rather than
  // from the start of the list.
  WalkList(b_, l, [this](uint32_t e) {
    ExpandEntry x;
    DecodeExpandEntry(b_, e, &x);
    uint32_t text;
    std::string head = Text(e, x.keyword);
    // An entry may have a keyword but no text. It is reported as such before the position is
    // resolved, so zero is not shown as an invalid position.
    if (x.firstText == 0) {
      out_->Item(head + (complete_ ? " " + Analysis(x) : "") + ": (no text)");
      return;
    }
    if (!ResolveRelative(e, x.firstText, p_.size(), &text) || !IsTarget(p_, text, Target::kExpansionText)) {
      out_->Item(head + ": (invalid: " + PositionText(p_, e, x.firstText, Target::kExpansionText, false) + ")");
      return;
    }
    if (x.flags & expand::kFlagMacro) head += " (macro)";
    if (complete_) head += " " + Analysis(x);
    out_->Item(head + ":");
    for (std::string_view line : ExpansionLines(b_, text)) out_->Item(Quote(line), 2);
  });
}

// Reaches its list as Expansions does, by stepping back from the first entry to the record. Every
// entry becomes one line with all its numbers, including those that are zero.
void ExtensionView::FunctionIds() {
  out_->Heading("function identification");
  uint32_t at;
  if (!Follow(r_.offset, x_.functionIdList, Target::kFunctionIdList, &at)) return;
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(at - list::kEntries), &l, &error)) return;
  WalkList(b_, l, [this](uint32_t e) {
    FunctionIdEntry f;
    DecodeFunctionIdEntry(b_, e, &f);
    out_->Item(Text(e, f.pattern) + " " + FunctionIdFlagsText(f.flags) +
         ", WORDNUM=" + std::to_string(f.wordNum) + " COLUMN=" + std::to_string(f.column1) + "," +
         std::to_string(f.column2) + " MAXLINES=" + std::to_string(f.maxLines) +
         " STARTLINE=" + std::to_string(f.startLine) + " NAME_OFFSET=" + std::to_string(f.nameOffset) +
         " NAME_LENGTH=" + std::to_string(f.nameLength) + (complete_ ? PatternLength(e, f) : ""));
  });
}

// One line per entry. Path, default extension and flags are added when present, whereas the three
// texts and WORDNUM are written for every entry.
void ExtensionView::OpenFileIds() {
  out_->Heading("openfile identification");
  uint32_t at;
  if (!Follow(r_.offset, x_.openFileIdList, Target::kOpenFileIdList, &at)) return;
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(at - list::kEntries), &l, &error)) return;
  WalkList(b_, l, [this](uint32_t e) {
    OpenFileIdEntry o;
    DecodeOpenFileIdEntry(b_, e, &o);
    // The texts are kept cut to their field; the complete view adds a full
    // length that is not the length shown.
    auto text = [this](std::string_view t, int32_t length) {
      std::string out = Quote(t);
      if (complete_ && length != static_cast<int32_t>(t.size())) out += " (length " + std::to_string(length) + ")";
      return out;
    };
    // A stored word number of -1 is shown as LAST; other values are shown as they are.
    std::string line = "lead " + text(o.lead, o.leadLength) + " second " + text(o.second, o.secondLength) +
                       " third " + text(o.third, o.thirdLength) +
                       " WORDNUM=" + (o.wordNum == -1 ? std::string("LAST") : std::to_string(o.wordNum));
    if (o.path != 0) line += std::string(o.flags & openid::kFlagPathSearch ? " PATHSEARCH=" : " PATH=") + Text(e, o.path);
    if (!o.defaultExt.empty()) line += " DEFAULT_EXT=" + Quote(o.defaultExt);
    if (o.flags & openid::kFlagNoBlanks) line += " NO_BLANKS";
    // The flags already accounted for, so that the complete view prints only the rest. The path
    // search flag counts as shown only with a path, because PATHSEARCH= is written only then; set
    // without a path, it appears under "flags".
    uint32_t shown = openid::kFlagUsed | openid::kFlagNoBlanks | (o.path != 0 ? openid::kFlagPathSearch : 0);
    if (complete_ && (o.flags & ~shown) != 0) line += " flags " + FlagsText(o.flags & ~shown, kOpenFileIdFlags);
    out_->Item(line);
  });
}

std::string ExtensionView::Analysis(const ExpandEntry& x) {
  auto three = [](const int32_t* v) {
    return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]);
  };
  return "(length " + std::to_string(x.length) + ", segments " + three(x.segments) + ", markers " +
         three(x.markers) + ")";
}

// Gives an empty text only if the pattern can be read and its size equals the stored length. An
// unreadable pattern therefore also shows the stored number. For a five-character pattern, a
// stored 5 adds nothing and a stored 4 adds " PATTERN_LENGTH=4".
std::string ExtensionView::PatternLength(uint32_t entry, const FunctionIdEntry& f) {
  uint32_t t;
  std::string_view text;
  if (ResolveRelative(entry, f.pattern, p_.size(), &t) && b_.Text(t, &text) &&
      static_cast<int32_t>(text.size()) == f.patternLength)
    return "";
  return " PATTERN_LENGTH=" + std::to_string(f.patternLength);
}

// The label does more than name the line: it also selects the kind of target expected and how the
// list is read. Changing a label in Run without changing the comparisons here would make the list
// be read as a text block.
void ExtensionView::TextList(const char* what, int32_t value, bool keepRemoved) {
  if (keepRemoved && value == kRemovedList) return out_->Value(what, "(removed)");
  if (value == 0) return out_->Value(what, "(none)");
  Target kind = std::string_view(what) == "highlight tags" ? Target::kTagItems
                : (std::string_view(what) == "indent keywords" || std::string_view(what) == "undent keywords")
                    ? Target::kIndentItems
                    : Target::kTextBlockText;
  uint32_t t;
  if (!ResolveRelative(r_.offset, value, p_.size(), &t) || !IsTarget(p_, t, kind))
    return out_->Value(what, "(invalid: " + PositionText(p_, r_.offset, value, kind, keepRemoved) + ")");
  std::vector<std::string_view> items;
  std::string error;
  // The two forms find their record differently. A text block position is looked up by the record
  // that contains it, while tag and indent items start one byte after the start of their record,
  // hence t - 1.
  if (kind == Target::kTextBlockText) {
    TextBlock block;
    if (DecodeTextBlock(b_, *p_.Containing(t), &block, &error))
      for (std::string_view s : block.strings) {
        // An empty string ends the list, except for conditionals, where empty strings are kept as
        // items. The strings "if", "", "fi" give one item for highlight keywords and three for
        // conditionals.
        if (s.empty() && std::string_view(what) != "conditionals") break;
        items.push_back(s);
      }
  } else {
    ItemList list;
    if (DecodeItems(b_, *p_.At(t - 1), &list, &error)) items = list.items;
  }
  out_->Value(what, Items(items));
}

// If the record cannot be decoded, the error is the only thing written, because every later step
// reads x_. The order of the calls below is the order of the sections in the text.
void ExtensionView::Run(Blocks* out) {
  out_ = out;
  std::string error;
  if (!DecodeExtension(b_, r_, &x_, &error)) return out_->Value("cannot decode the extension record", error);
  Switches();
  std::string tabs;
  // A zero slot ends the tab stops even if later slots are filled: 9, 17, 0, 25 shows "9 17". With
  // all slots in use, the slot count ends the loop.
  for (int i = 0; i < kExtTabSlots && x_.tabStops[i] != 0; ++i)
    tabs += (tabs.empty() ? "" : " ") + std::to_string(x_.tabStops[i]);
  out_->Value("tabs", (tabs.empty() ? std::string("(none)") : tabs) + ", increment " + std::to_string(x_.tabIncrement));
  out_->Value("margins", std::to_string(x_.margins[0]) + " " + std::to_string(x_.margins[1]) + " " +
       std::to_string(x_.margins[2]) + " " + std::to_string(x_.margins[3]));
  out_->Value("save options", SaveOptionsText(x_.saveOptions));
  out_->Value("code indent", std::to_string(x_.codeIndent));
  out_->Value("autosave", std::to_string(x_.autosave));
  out_->Value("undo limit", std::to_string(x_.undoLimit));
  // A value without a name is shown as its number.
  const char* trans = KeywordTranslationName(x_.keywordTranslation);
  out_->Value("keyword translation", trans != nullptr ? trans : std::to_string(x_.keywordTranslation));
  out_->Heading("strings", true);
  for (const StringSlot* s = kExtensionStringSlots; s->keyword != nullptr; ++s) {
    // String positions are read from the record by the offset in the slot table, not from x_, so a
    // new row in that table is enough to show another string. Strings that are not given leave no
    // line.
    int32_t value = ExtensionInt(b_, r_, s->offset);
    if (value != 0) out_->Keyed(s->keyword, Text(r_.offset, value));
  }
  Keys();
  Menus();
  TextList("highlight keywords", x_.highlightKeywords);
  TextList("alt highlight keywords", x_.altHighlightKeywords);
  TextList("highlight tags", x_.highlightTags);
  TextList("indent keywords", x_.indentKeywords, true);
  TextList("undent keywords", x_.undentKeywords, true);
  InputKeywords();
  StyleWords();
  Expansions();
  FunctionIds();
  OpenFileIds();
  out_->Value("comments", "column " + std::to_string(x_.commentColumn) + " " + std::to_string(x_.commentColumn2) +
       ", escape " + (x_.commentEscape == 0 ? std::string("none") : CharText(x_.commentEscape)) +
       ", formatting " + FlagsText(x_.commentFormat, kCommentFormatFlags));
  TextList("conditionals", x_.conditionalsText);
  out_->Value("conditionals count", std::to_string(x_.conditionalsCount));
  // Stays "(none)" when the extension has no template; a position that does not lead to template
  // data is reported as invalid further down.
  std::string fields = "(none)";
  uint32_t t;
  if (x_.fieldTemplate != 0 && ResolveRelative(r_.offset, x_.fieldTemplate, p_.size(), &t) &&
      IsTarget(p_, t, Target::kTemplateData)) {
    FieldTemplate f;
    if (DecodeFieldTemplate(b_, *p_.Containing(t), &f, &error)) {
      fields.clear();
      for (const TemplateField& tf : f.fields)
        fields += (fields.empty() ? "" : " ") + std::to_string(tf.column + 1) +
                  (tf.kind == field::kKindU ? " U" : tf.kind == field::kKindP ? " P" : " ?");
    }
  } else if (x_.fieldTemplate != 0) {
    fields = "(invalid: " + PositionText(p_, r_.offset, x_.fieldTemplate, Target::kTemplateData, false) + ")";
  }
  out_->Value("field template", fields);
  out_->Value("font", x_.dataFont == 0 ? std::string("(none)") : "DATA " + Text(r_.offset, x_.dataFont));
}

}  // namespace

// Uses a new view object per call, so nothing carries over from one record to the next.
void ExtensionSettings(const Profile& profile, const Record& record, bool complete, Blocks* out) {
  ExtensionView(profile, record, complete).Run(out);
}

// Only the letters a to z of the wanted name are raised; the names in the table are compared as
// stored. The text is appended to out, so what the caller already has there is kept.
bool DumpExtension(const Profile& profile, std::string_view name, std::string* out) {
  std::string wanted(name);
  for (char& c : wanted)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const Record* table = profile.NameTable();
  NameTable t;
  std::string error;
  if (table == nullptr || !DecodeNameTable(profile.bytes(), *table, &t, &error)) return false;
  for (const NameEntry& n : t.names) {
    if (n.name != wanted) continue;
    uint32_t at;
    const Record* r = nullptr;
    // r stays null when the position does not convert to an offset in the file; the test below
    // handles that together with a record of another tag.
    if (ImagePositionToOffset(n.position, profile.size(), &at)) r = profile.At(at);
    std::string others;
    // Names with the same position share one record, so changing its settings concerns all of
    // them; the heading lists the others.
    for (const NameEntry& m : t.names)
      if (m.position == n.position && m.name != n.name) others += " " + std::string(m.name);
    *out += "extension " + std::string(n.name) + " (pattern flag " + std::to_string(n.patternFlag) + ")";
    // The name exists even though its position leads to no extension record, so the result is
    // still true and the text says what is wrong.
    if (r == nullptr || r->tag != kTagExtension) {
      *out += ": its position " + std::to_string(n.position) + " names no extension record\n";
      return true;
    }
    *out += ", record " + Hex(r->offset) + (others.empty() ? "" : ", shared with" + others) + "\n";
    // The short form is used here; the effective view asks for the complete one through
    // ExtensionSettings.
    Blocks blocks;
    ExtensionView(profile, *r, false).Run(&blocks);
    *out += PrintBlocks(blocks.list());
    return true;
  }
  return false;
}

}  // namespace kprodump
