/*
 * Judges a profile's records one by one and gathers each problem as an offset with a message,
 * going on after a fault where it can. CheckFile loads the bytes and, when that succeeds, passes
 * the profile to Check, which runs a Checker over the records. Checker::Run picks a method by
 * record tag; that method decodes the record and hands its links to Points, which resolves them
 * and asks IsTarget what lies there. Facts that span records, such as extensions reached by a
 * name, collect in the Checker's sets. SortProblems puts the result in file order.
 */
#include "check.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "format.h"
#include "keys.h"
#include "names.h"
#include "records.h"

using namespace kformat;

namespace kpro {

namespace {

// Pads to four digits and widens beyond them: 0x12 gives 0x0012 and 0x12345 stays whole. The
// longest result is ten characters, so the buffer always holds it.
std::string Hex(uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04x", value);
  return buf;
}

// The target is the position of a list's first entry, so the record itself starts kEntries
// earlier. The first test keeps that subtraction from wrapping below zero. All lists share one
// tag, and only the entry size tells their kinds apart.
bool IsListOf(const Profile& p, uint32_t target, uint32_t entrySize) {
  if (target < list::kEntries) return false;
  const Record* r = p.At(target - list::kEntries);
  if (r == nullptr || r->tag != kTagList) return false;
  ListRecord l;
  std::string error;
  return DecodeList(p.bytes(), *r, &l, &error) && l.entrySize == entrySize;
}

// Holds references, not copies, so the profile must outlive the Checker.
class Checker {
 public:
  explicit Checker(const Profile& p) : p_(p), b_(p.bytes()) {}

  std::vector<Problem> Run();

 private:
  // Problems are stored in the order they are found; SortProblems brings them into file order
  // later.
  void Report(uint32_t offset, std::string message) { problems_.push_back({offset, std::move(message)}); }
  // Resolves a position held at `field` (for messages) and checks its kind.
  bool Points(uint32_t field, const std::string& what, uint32_t holder, int32_t value, Target kind,
              uint32_t* target = nullptr);
  // The range starts `from` bytes after the record's first byte, not after its body.
  void ZeroBytes(const Record& r, uint32_t from, uint32_t count);
  void FollowedByString(const Record& r);

  void CheckList(const Record& r);
  void CheckTextBlock(const Record& r);
  void CheckDiskTable(const Record& r);
  void CheckExtensionKey(const Record& r);
  void CheckKey(const Record& r);
  void CheckStringKeywords(const Record& r);
  void CheckStyleWord(const Record& r);
  void CheckMenu(const Record& r);
  void CheckInputKeywords(const Record& r);
  void CheckFieldTemplate(const Record& r);
  void CheckExtension(const Record& r);
  void CheckNameTable(const Record& r);
  // Walks a chain of records linked by distances, reporting loops.
  void Chain(uint32_t first, uint32_t linkOffset, const char* what);

  const Profile& p_;
  const Bytes& b_;
  std::vector<Problem> problems_;
  // First records of the chains walked so far. It is shared by all extension records, so a chain
  // that several of them point at is walked, and its loop reported, once.
  std::set<uint32_t> chainsWalked_;
  // Offsets of the extension records that a name table entry leads to; CheckNameTable fills it and
  // Run reads it after its loop over the records.
  std::set<uint32_t> namedExtensions_;
};

// The value is resolved against `holder`, while `field` only says where the problem is reported.
// *target is written only on success, so callers may read it only after a true result.
bool Checker::Points(uint32_t field, const std::string& what, uint32_t holder, int32_t value,
                     Target kind, uint32_t* target) {
  uint32_t t;
  if (!ResolveRelative(holder, value, p_.size(), &t)) {
    Report(field, what + " points outside the file (" + std::to_string(value) + " from " +
                      Hex(holder) + ")");
    return false;
  }
  if (!IsTarget(p_, t, kind)) {
    Report(field, what + " points at " + Hex(t) + ", which is not " + TargetName(kind));
    return false;
  }
  if (target != nullptr) *target = t;
  return true;
}

// Stops at the first non-zero byte, so a run of them gives one problem and not one for each byte.
void Checker::ZeroBytes(const Record& r, uint32_t from, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (b_.At(r.offset + from + i) != 0) {
      Report(r.offset + from + i, std::string(TagName(r.tag)) + " has a non-zero reserved byte");
      return;
    }
  }
}

// The next record starts where this one ends. When this is the last record, At gives no record and
// the missing string is reported as well.
void Checker::FollowedByString(const Record& r) {
  const Record* next = p_.At(r.end);
  if (next == nullptr || next->tag != kTagString)
    Report(r.offset, std::string(TagName(r.tag)) + " is not followed by its string record");
}

void Checker::CheckList(const Record& r) {
  ListRecord l;
  std::string error;
  // Checked before decoding, so these bytes are judged even when the rest of the list cannot be
  // read.
  ZeroBytes(r, 1, 3);
  if (!DecodeList(b_, r, &l, &error)) {
    Report(r.offset + list::kSize, "list record " + error);
    return;
  }
  // The entry size chooses the decoder in the walk below, whose last branch takes whatever is
  // neither of the other two sizes. Any unknown size therefore has to be turned away here.
  if (l.entrySize != kExpandEntrySize && l.entrySize != kFunctionIdEntrySize &&
      l.entrySize != kOpenFileIdEntrySize) {
    Report(r.offset + list::kSize, "list record of " + std::to_string(l.entrySize) +
                                       "-byte entries, not a list the compiler writes");
    return;
  }
  // The count includes the ending entry. With 3 entries of 12 bytes the last one starts 24 bytes
  // after the first.
  uint32_t last = l.entries + (l.count - 1) * l.entrySize;
  if (!b_.Slice(last, l.entrySize).empty() &&
      b_.Slice(last, l.entrySize).find_first_not_of('\0') != std::string_view::npos)
    Report(last, "list record's ending entry is not all zero");
  // The list's size is counted from the start of the record, so its last four bytes begin at size
  // - 4.
  ZeroBytes(r, l.size - 4, 4);
  // Links inside an entry are resolved against the entry's own position `e`, not against the start
  // of the record as in the other record types.
  uint32_t read = WalkList(b_, l, [this, &l](uint32_t e) {
    if (l.entrySize == kExpandEntrySize) {
      ExpandEntry x;
      DecodeExpandEntry(b_, e, &x);
      uint32_t text;
      // The keyword is required, so a 0 here is not excused; the expansion text, the pattern and
      // the path below may be 0 for none.
      if (Points(e + expand::kKeyword, "expansion keyword", e, x.keyword, Target::kStringText, &text)) {
        std::string_view keyword;
        // A length shorter than the text is accepted: for a keyword of 6 characters 4 passes and 7
        // is reported.
        if (b_.Text(text, &keyword) && x.length > static_cast<int32_t>(keyword.size()))
          Report(e + expand::kLength, "expansion keyword length " + std::to_string(x.length) +
                                          " is longer than its text");
      }
      if (x.firstText != 0)
        Points(e + expand::kFirstText, "expansion text", e, x.firstText, Target::kExpansionText);
    } else if (l.entrySize == kFunctionIdEntrySize) {
      FunctionIdEntry f;
      DecodeFunctionIdEntry(b_, e, &f);
      if (f.pattern != 0) Points(e + funcid::kPattern, "function ID pattern", e, f.pattern, Target::kStringText);
      // The column range bit is allowed separately, on top of the bits the flag table knows.
      if (f.flags & ~(KnownBits(kFunctionIdFlags) | funcid::kFlagColumnRange))
        Report(e + funcid::kFlags, "function ID flags have unknown bits");
    } else {
      OpenFileIdEntry o;
      DecodeOpenFileIdEntry(b_, e, &o);
      if (o.path != 0) Points(e + openid::kPath, "OpenFile ID path", e, o.path, Target::kStringText);
      if (o.flags & ~KnownBits(kOpenFileIdFlags))
        Report(e + openid::kFlags, "OpenFile ID flags have unknown bits");
    }
  });
  // A whole list has count - 1 entries before the ending one. With a count of 5, reading 4 is
  // right, while reading 2 means that entry 2 ended the list early and is where the problem is
  // put.
  if (read + 1 < l.count) {
    Report(l.entries + read * l.entrySize,
           "list entry " + std::to_string(read) + " ends the list before its ending entry");
  }
}

// Serves text blocks and the default extension list alike, so messages take their wording from the
// record's tag.
void Checker::CheckTextBlock(const Record& r) {
  TextBlock t;
  std::string error;
  if (!DecodeTextBlock(b_, r, &t, &error)) {
    Report(r.offset, std::string(TagName(r.tag)) + " " + error);
    return;
  }
  // Length 0 is tested first because text + length - 1 would then be the byte before the text.
  if (t.length == 0 || b_.At(t.text + t.length - 1) != 0)
    Report(r.body, std::string(TagName(r.tag)) + " text does not end with a NUL");
}

void Checker::CheckDiskTable(const Record& r) {
  DiskTable d;
  std::string error;
  if (!DecodeDiskTable(b_, r, &d, &error)) {
    Report(r.offset, "disk table " + error);
    return;
  }
  // The exact size is settled before the entries are judged; a table of another size gets this one
  // problem only.
  if (d.size != disk::kTableBytes) {
    Report(r.body, "disk table size " + std::to_string(d.size) + " is not 384");
    return;
  }
  if (!d.ended) Report(r.body, "disk table has no ending entry");
  for (size_t i = 0; i < d.drives.size(); ++i) {
    // The drives start after the table's four-byte size word, and their index gives the position:
    // drive 2 is at body + 4 + 2 * kEntrySize.
    uint32_t e = r.body + 4 + static_cast<uint32_t>(i) * disk::kEntrySize;
    if (d.drives[i].selected > 1) Report(e + disk::kSelected, "disk entry selection is neither 0 nor 1");
    if (d.drives[i].flags & ~(disk::kLinendMask | disk::kTabsOn | disk::kEaOff))
      Report(e + disk::kFlags, "disk entry flags have unknown bits");
  }
}

void Checker::CheckExtensionKey(const Record& r) {
  ExtensionKey k;
  std::string error;
  if (!DecodeExtensionKey(b_, r, &k, &error)) return;
  ZeroBytes(r, 1, 3);
  // Asks for the name and not the default command, because KeyCodeToText also returns nullptr for
  // a known key without a default command, such as SPACE.
  if (KeyCodeToText(k.code, 1) == nullptr)
    Report(r.offset + extkey::kCode, "unknown key code " + std::to_string(k.code));
  // A link of 0 ends the chain. Only this one step is checked here; loops are found by Chain,
  // starting from the extension record.
  if (k.link != 0)
    Points(r.offset + extkey::kLink, "key chain link", r.offset, k.link, Target::kExtensionKey);
  FollowedByString(r);
}

void Checker::CheckKey(const Record& r) {
  KeyRecord k;
  std::string error;
  if (!DecodeKey(b_, r, &k, &error)) return;
  ZeroBytes(r, 1, 3);
  if (KeyCodeToText(k.code, 1) == nullptr)
    Report(r.offset + key::kCode, "unknown key code " + std::to_string(k.code));
}

void Checker::CheckStringKeywords(const Record& r) {
  StringKeywords s;
  std::string error;
  if (!DecodeStringKeywords(b_, r, &s, &error)) return;
  ZeroBytes(r, 1, 3);
  // Slot i sits at kFirstSlot + 4 * i and takes its name from kGlobalStringSlots[i], so that table
  // must keep the order of the slots in the record and have kSlotCount entries.
  for (uint32_t i = 0; i < strings::kSlotCount; ++i) {
    if (s.slots[i] == 0) continue;
    // The cast to signed lets a slot hold a backward distance: 0xFFFFFFF0 is passed on as -16.
    Points(r.offset + strings::kFirstSlot + 4 * i,
           std::string("string slot ") + kGlobalStringSlots[i].keyword, r.offset,
           static_cast<int32_t>(s.slots[i]), Target::kStringText);
  }
}

void Checker::CheckStyleWord(const Record& r) {
  StyleWord s;
  std::string error;
  if (!DecodeStyleWord(b_, r, &s, &error)) return;
  // The reserved bytes of this record lie behind the word's field, not behind the tag.
  ZeroBytes(r, style::kWord + style::kWordBytes, 3);
  if (s.flags & ~KnownBits(kStyleWordFlags))
    Report(r.offset + style::kFlags, "style word flags have unknown bits");
}

void Checker::CheckMenu(const Record& r) {
  MenuRecord m;
  std::string error;
  if (!DecodeMenu(b_, r, &m, &error)) return;
  ZeroBytes(r, 1, 3);
  // kKindFirst may be set on top of either kind, so it is masked off before the kinds are
  // compared.
  uint32_t kind = m.kind & ~menu::kKindFirst;
  if ((kind != menu::kKindMenu && kind != menu::kKindItem) || (m.kind & ~(menu::kKindFirst | 7)))
    Report(r.offset + menu::kKind, "menu record kind " + std::to_string(m.kind) + " is unknown");
  // Every menu record needs a label, while a command or next link of 0 means there is none.
  Points(r.offset + menu::kLabel, "menu label", r.offset, m.label, Target::kStringText);
  if (m.command != 0) Points(r.offset + menu::kCommand, "menu command", r.offset, m.command, Target::kStringText);
  if (m.next != 0) Points(r.offset + menu::kNext, "menu chain link", r.offset, m.next, Target::kMenu);
  FollowedByString(r);
}

void Checker::CheckInputKeywords(const Record& r) {
  InputKeywords in;
  std::string error;
  ZeroBytes(r, 1, 3);
  if (!DecodeInputKeywords(b_, r, &in, &error)) {
    Report(r.offset, "input keyword record " + error);
    return;
  }
  if (in.macro != 0) Points(r.offset + input::kMacro, "input macro", r.offset, in.macro, Target::kStringText);
  if (in.next != 0)
    Points(r.offset + input::kNext, "input keyword chain link", r.offset, in.next, Target::kInputKeywords);
}

void Checker::CheckFieldTemplate(const Record& r) {
  FieldTemplate f;
  std::string error;
  if (!DecodeFieldTemplate(b_, r, &f, &error)) {
    Report(r.offset, "field template " + error);
    return;
  }
  // Without an end word the number of fields is not settled, so the length comparison below would
  // mean nothing.
  if (!f.ended) {
    Report(r.body, "field template has no end word within its length");
    return;
  }
  // Each field takes four bytes and the end word four more: 3 fields need a length of 16.
  if (f.length != 4 * f.fields.size() + 4)
    Report(r.body, "field template length " + std::to_string(f.length) + " does not fit its " +
                       std::to_string(f.fields.size()) + " fields");
  // A field's kind is reported two bytes into its four-byte entry.
  for (size_t i = 0; i < f.fields.size(); ++i)
    if (f.fields[i].kind != field::kKindU && f.fields[i].kind != field::kKindP)
      Report(f.data + 4 * static_cast<uint32_t>(i) + 2, "field template kind is neither U nor P");
}

// Follows the links from `first` until one is 0 or leads to no record of the same tag.
// `linkOffset` is the place of the link within each record, so one walk serves input keywords,
// keys and menus.
void Checker::Chain(uint32_t first, uint32_t linkOffset, const char* what) {
  if (!chainsWalked_.insert(first).second) return;
  std::set<uint32_t> seen;
  uint32_t at = first;
  while (true) {
    // A loop need not come back to the first record. In A, B, C, B the second visit to B fails the
    // insert and the problem is put at B; without the set the walk would never end.
    if (!seen.insert(at).second) {
      Report(at, std::string(what) + " chain loops back to " + Hex(at));
      return;
    }
    int32_t link;
    if (!b_.I32(at + linkOffset, &link) || link == 0) return;
    uint32_t next;
    if (!ResolveRelative(at, link, p_.size(), &next)) return;  // reported with the record
    const Record* r = p_.At(next);
    const Record* here = p_.At(at);
    // Silent because a link to no record, or to one of another kind, is reported by Points when
    // the linking record itself is checked.
    if (r == nullptr || here == nullptr || r->tag != here->tag) return;
    at = next;
  }
}

void Checker::CheckExtension(const Record& r) {
  ExtensionFields x;
  std::string error;
  if (!DecodeExtension(b_, r, &x, &error)) return;
  uint32_t o = r.offset;
  // True only for a link that is present and good, so `t` may be used only then. False means
  // either absent or already reported. With keepRemoved, kRemovedList is a marker in the field and
  // not a distance; elsewhere it is resolved like any other value.
  auto field = [&](uint32_t off, const char* name, int32_t value, Target kind, bool keepRemoved,
                   uint32_t* target = nullptr) {
    if (value == 0 || (keepRemoved && value == kRemovedList)) return false;
    return Points(o + off, name, o, value, kind, target);
  };
  uint32_t t;
  field(kExtExpansionList, "expansionList", x.expansionList, Target::kExpansionList, false);
  field(kExtIndentKeywords, "indentKeywords", x.indentKeywords, Target::kIndentItems, true);
  field(kExtUndentKeywords, "undentKeywords", x.undentKeywords, Target::kIndentItems, true);
  if (field(kExtInputKeywords, "inputKeywords", x.inputKeywords, Target::kInputKeywords, false, &t))
    Chain(t, input::kNext, "input keyword");
  field(kExtStyleWords, "styleWords", x.styleWords, Target::kStyleWord, false);
  field(kExtFieldTemplate, "fieldTemplate", x.fieldTemplate, Target::kTemplateData, false);
  field(kExtFunctionIdList, "functionIdList", x.functionIdList, Target::kFunctionIdList, false);
  field(kExtOpenFileIdList, "openFileIdList", x.openFileIdList, Target::kOpenFileIdList, false);
  if (field(kExtConditionalsText, "conditionalsText", x.conditionalsText, Target::kTextBlockText, false, &t)) {
    // The target lies inside the block, behind its length word, so the record is looked up by
    // containment and not by its start.
    const Record* c = p_.Containing(t);
    TextBlock block;
    // The string count is widened to 64 bits so that the comparison is made on the true values,
    // whatever the sign of the stored count.
    if (c != nullptr && DecodeTextBlock(b_, *c, &block, &error) &&
        static_cast<int64_t>(block.strings.size()) != x.conditionalsCount)
      Report(o + kExtConditionalsCount, "conditionalsCount " + std::to_string(x.conditionalsCount) +
                                            " but the list holds " + std::to_string(block.strings.size()) +
                                            " strings");
  }
  if (field(kExtFirstKey, "firstKey", x.firstKey, Target::kExtensionKey, false, &t))
    Chain(t, extkey::kLink, "key");
  if (field(kExtFirstMenu, "firstMenu", x.firstMenu, Target::kMenu, true, &t)) Chain(t, menu::kNext, "menu");
  // The string fields come from a shared table of names and offsets, so a field added there is
  // checked here without further code.
  ForEachExtensionString([&](const char* name, uint32_t offset) {
    field(offset, name, ExtensionInt(b_, r, offset), Target::kStringText, false);
  });
  field(kExtHighlightTags, "highlightTags", x.highlightTags, Target::kTagItems, false);
  for (auto [off, name, value] : {std::tuple{kExtHighlightKeywords, "highlightKeywords", x.highlightKeywords},
                                  std::tuple{kExtAltHighlightKeywords, "altHighlightKeywords",
                                             x.altHighlightKeywords}}) {
    // An absent or bad list is passed over, because what follows needs a valid `t`.
    if (!field(off, name, value, Target::kTextBlockText, false, &t)) continue;
    const Record* c = p_.Containing(t);
    TextBlock block;
    if (c != nullptr && DecodeTextBlock(b_, *c, &block, &error) &&
        std::find(block.strings.begin(), block.strings.end(), std::string_view()) == block.strings.end())
      Report(o + off, std::string(name) + " list has no empty keyword at its end");
  }
  if (x.keywordTranslation > 3)
    Report(o + kExtKeywordTranslation, "keywordTranslation " + std::to_string(x.keywordTranslation) +
                                           " is unknown");
  uint32_t known = KnownBits(kExtensionSwitches);
  // The on and off words share one table of bits, so they are tested together; a problem in either
  // is reported at the on word.
  if ((x.switches | x.switchesOff) & ~known) Report(o + kExtSwitches, "extension switches have unknown bits");
  uint32_t known2 = KnownBits(kExtensionSwitches2);
  if ((x.switches2 | x.switches2Off) & ~known2) Report(o + kExtSwitches2, "extension switches2 have unknown bits");
  if (x.commentFormat & ~KnownBits(kCommentFormatFlags))
    Report(o + kExtCommentFormat, "commentFormat has unknown bits");
  // Only the low six bits are in use: 0x3F passes and 0x40 is reported.
  if (x.saveOptions & ~0x3Fu) Report(o + kExtSaveOptions, "saveOptions has unknown bits");
  // Tab stops: ascending, ended by 0, zero after it.
  int end = -1;
  // Finds the ending 0 and leaves its slot in `end`: for 1, 5, 9, 0 that is 3.
  for (int i = 0; i < kExtTabSlots; ++i) {
    if (x.tabStops[i] == 0) {
      end = i;
      break;
    }
    // Equal neighbours are out of order too: in 1, 5, 5 the problem is put at slot 2. Slot 0 has
    // nothing before it to compare with.
    if (i > 0 && static_cast<uint32_t>(x.tabStops[i]) <= static_cast<uint32_t>(x.tabStops[i - 1])) {
      Report(o + kExtTabStops + 4 * i, "tab stops are not in ascending order");
      break;
    }
  }
  if (end < 0) {
    Report(o + kExtTabStops, "tab stops have no ending 0");
  } else {
    // For 1, 5, 0, 7 `end` is 2 and slot 3 is reported; only the first such slot is.
    for (int i = end; i < kExtTabSlots; ++i)
      if (x.tabStops[i] != 0) {
        Report(o + kExtTabStops + 4 * i, "tab stop slot after the ending 0 is not zero");
        break;
      }
  }
}

void Checker::CheckNameTable(const Record& r) {
  NameTable t;
  std::string error;
  if (!DecodeNameTable(b_, r, &t, &error)) {
    Report(r.offset, "extension name table " + error);
    return;
  }
  // Size 0 has to be refused as well as a broken multiple, since the count below would wrap from 0
  // - 1 to a huge number.
  if (t.size % kNameEntrySize != 0 || t.size == 0) {
    Report(r.body, "extension name table size " + std::to_string(t.size) + " is not a multiple of 60");
    return;
  }
  // One entry is the ending one, so a size of 180 means 2 names and an ending entry 120 bytes
  // after the first.
  uint32_t count = t.size / kNameEntrySize - 1;
  // The problem is put at the entry where the names stopped; the names read before it are still
  // checked below.
  if (t.names.size() != count) {
    Report(r.body + 4 + static_cast<uint32_t>(t.names.size()) * kNameEntrySize,
           "extension name table ends after " + std::to_string(t.names.size()) + " of " +
               std::to_string(count) + " names");
  }
  uint32_t last = r.body + 4 + count * kNameEntrySize;
  std::string_view ending = b_.Slice(last, kNameEntrySize);
  if (ending.find_first_not_of('\0') != std::string_view::npos)
    Report(last, "extension name table's ending entry is not all zero");
  if (count > kMaxNames) Report(r.body, "more than 1065 extension names");
  for (const NameEntry& n : t.names) {
    // The raw field is searched for the NUL, and the test for an empty name is made only once
    // there is one.
    if (b_.Slice(n.offset, kNameFieldSize).find('\0') == std::string_view::npos)
      Report(n.offset, "extension name has no NUL within its 52 bytes");
    else if (n.name.empty())
      Report(n.offset, "empty extension name");
    if (n.patternFlag > 1) Report(n.offset + names::kPatternFlag, "pattern flag is neither 0 nor 1");
    uint32_t target;
    // These positions go through ImagePositionToOffset; they are not distances from the entry that
    // holds them.
    if (!ImagePositionToOffset(n.position, p_.size(), &target)) {
      Report(n.offset + names::kPosition, "extension name " + std::string(n.name) +
                                              " has a position outside the file");
    } else if (!IsTarget(p_, target, Target::kExtension)) {
      Report(n.offset + names::kPosition, "extension name " + std::string(n.name) + " points at " +
                                              Hex(target) + ", which is not an extension record");
    } else {
      // Only confirmed extension records go in. Several names may lead to the same record, which
      // the set keeps once.
      namedExtensions_.insert(target);
    }
  }
}

std::vector<Problem> Checker::Run() {
  // Counts records by tag, so no tag in the profile's records may be above kTagEnd.
  int seen[kTagEnd + 1] = {};
  for (const Record& r : p_.records()) {
    ++seen[r.tag];
    switch (r.tag) {
      case kTagList: CheckList(r); break;
      case kTagColour: {
        ColourRecord c;
        std::string error;
        if (DecodeColour(b_, r, &c, &error) && ColourAreaName(c.area) == nullptr)
          Report(r.offset + colour::kArea, "unknown colour area " + std::to_string(c.area));
        break;
      }
      case kTagBracketList:
      case kTagTagList:
      case kTagIndentList: {
        // The compiler leaves at most NULs behind a list's ending item; other
        // bytes there would be taken for records by a reader walking the file.
        std::string_view left = b_.Slice(r.deadFrom, r.end - r.deadFrom);
        // When the list ends exactly at the record's end the slice is empty and nothing is
        // reported.
        if (left.find_first_not_of('\0') != std::string_view::npos)
          Report(r.deadFrom, std::string(TagName(r.tag)) + " has items after its ending empty item");
        break;
      }
      case kTagTextBlock:
      case kTagDefaultExtList: CheckTextBlock(r); break;
      case kTagDiskTable: CheckDiskTable(r); break;
      case kTagExtension: CheckExtension(r); break;
      case kTagExtensionKey: CheckExtensionKey(r); break;
      case kTagNameTable: CheckNameTable(r); break;
      case kTagGlobalFlags: {
        uint32_t bits;
        std::string error;
        if (DecodeGlobalFlags(b_, r, &bits, &error) && (bits & ~KnownBits(kGlobalSwitches)))
          Report(r.body, "global switch word has unknown bits");
        break;
      }
      case kTagGlobalSettings: {
        GlobalSettings g;
        std::string error;
        if (!DecodeGlobalSettings(b_, r, &g, &error)) break;
        if (CursorSizeName(g.cursorReplace) == nullptr)
          Report(r.offset + settings::kCursorReplace, "cursorReplace is not a cursor size");
        if (CursorSizeName(g.cursorInsert) == nullptr)
          Report(r.offset + settings::kCursorInsert, "cursorInsert is not a cursor size");
        break;
      }
      case kTagKey: CheckKey(r); break;
      case kTagStringKeywords: CheckStringKeywords(r); break;
      case kTagStyleWord: CheckStyleWord(r); break;
      case kTagXColour: {
        XColour x;
        std::string error;
        // The plain colours are 0 to 15, and kReverse is the one value beyond them that is
        // accepted.
        if (DecodeXColour(b_, r, &x, &error) && x.colour > 15 && x.colour != colour::kReverse)
          Report(r.offset + xcolour::kColour, "X colour " + std::to_string(x.colour) + " is not a colour");
        break;
      }
      case kTagMenu: CheckMenu(r); break;
      case kTagInputKeywords: CheckInputKeywords(r); break;
      case kTagFieldTemplate: CheckFieldTemplate(r); break;
      default: break;
    }
    // These records may occur once in a profile. Testing for exactly 2 reports the second one, and
    // a third adds no further problem.
    if ((r.tag == kTagGlobalFlags || r.tag == kTagGlobalSettings || r.tag == kTagStringKeywords ||
         r.tag == kTagDiskTable) && seen[r.tag] == 2)
      Report(r.offset, std::string("second ") + TagName(r.tag));
  }
  // Needs its own pass, since a name table may come before or after the extensions it names.
  // Without a name table the check is skipped, or every extension would be reported.
  for (const Record& r : p_.records())
    if (r.tag == kTagExtension && p_.NameTable() != nullptr && !namedExtensions_.count(r.offset))
      Report(r.offset, "no extension name refers to this extension record");
  // A member is not moved on return by itself, hence the explicit move. It gives the list away, so
  // a Checker is good for one Run.
  return std::move(problems_);
}

// The stable sort keeps problems at the same offset in the order they were found. It has to come
// before std::unique, which compares neighbours only.
void SortProblems(std::vector<Problem>* problems) {
  std::stable_sort(problems->begin(), problems->end(),
                   [](const Problem& a, const Problem& b) { return a.offset < b.offset; });
  problems->erase(std::unique(problems->begin(), problems->end(),
                              [](const Problem& a, const Problem& b) {
                                return a.offset == b.offset && a.message == b.message;
                              }),
                  problems->end());
}

}  // namespace

// The phrases complete the sentence "points at ..., which is not ..." in Points, so a new one
// needs its article and has to read well there.
const char* TargetName(Target kind) {
  switch (kind) {
    case Target::kStringText: return "the text of a string record";
    case Target::kExpansionText: return "the text of an expansion text record";
    case Target::kIndentItems: return "the items of a keyword items record";
    case Target::kTagItems: return "the items of a tag list";
    case Target::kTextBlockText: return "the text of a text block";
    case Target::kTemplateData: return "the data of a field template";
    case Target::kStyleWord: return "a style word record";
    case Target::kInputKeywords: return "an input keyword record";
    case Target::kExtensionKey: return "an extension key record";
    case Target::kMenu: return "a menu record";
    case Target::kExpansionList: return "the first entry of an expansion list";
    case Target::kFunctionIdList: return "the first entry of a function ID list";
    case Target::kOpenFileIdList: return "the first entry of an OpenFile ID list";
    case Target::kExtension: return "an extension record";
  }
  return "?";
}

// A target has one of three shapes: the byte after a record's tag, the first byte behind the
// length word in a body, or the start of a record. In the first shape t > 0 keeps t - 1 from
// wrapping.
bool IsTarget(const Profile& p, uint32_t t, Target kind) {
  auto tagAt = [&p](uint32_t offset, uint8_t tag) {
    const Record* r = p.At(offset);
    return r != nullptr && r->tag == tag;
  };
  // Being inside the right record is not enough. With the body at 0x0201 only 0x0205 passes, the
  // first byte after the four-byte length.
  auto dataOf = [&p](uint32_t offset, uint8_t tag) {
    const Record* r = p.Containing(offset);
    return r != nullptr && r->tag == tag && offset == r->body + 4;
  };
  switch (kind) {
    case Target::kStringText: return t > 0 && tagAt(t - 1, kTagString);
    case Target::kExpansionText: return t > 0 && tagAt(t - 1, kTagExpansionText);
    case Target::kIndentItems: return t > 0 && tagAt(t - 1, kTagIndentList);
    case Target::kTagItems: return t > 0 && tagAt(t - 1, kTagTagList);
    case Target::kTextBlockText: return dataOf(t, kTagTextBlock);
    case Target::kTemplateData: return dataOf(t, kTagFieldTemplate);
    case Target::kStyleWord: return tagAt(t, kTagStyleWord);
    case Target::kInputKeywords: return tagAt(t, kTagInputKeywords);
    case Target::kExtensionKey: return tagAt(t, kTagExtensionKey);
    case Target::kMenu: return tagAt(t, kTagMenu);
    case Target::kExpansionList: return IsListOf(p, t, kExpandEntrySize);
    case Target::kFunctionIdList: return IsListOf(p, t, kFunctionIdEntrySize);
    case Target::kOpenFileIdList: return IsListOf(p, t, kOpenFileIdEntrySize);
    case Target::kExtension: return tagAt(t, kTagExtension);
  }
  return false;
}

// For a profile that is already loaded; problems met while loading are not among the results.
std::vector<Problem> Check(const Profile& profile) {
  std::vector<Problem> problems = Checker(profile).Run();
  SortProblems(&problems);
  return problems;
}

std::vector<Problem> CheckFile(std::string_view data) {
  Profile profile;
  std::vector<Problem> problems;
  // Records past a point where the walk had to stop are unknown, so the
  // positions into them cannot be judged: only the walk's problems count then.
  if (profile.Load(data, &problems)) {
    std::vector<Problem> more = Check(profile);
    problems.insert(problems.end(), more.begin(), more.end());
  }
  // Sorted again because the walk's problems and those from Check are each a separate run; this
  // merges them by offset and drops neighbours that say the same.
  SortProblems(&problems);
  return problems;
}

}  // namespace kpro
