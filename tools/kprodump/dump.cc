/*
 * Turns a compiled profile into readable text: a head line for each record, with indented field
 * lines under it. The helpers at the top format single values, and the effective view uses several
 * of them too. DumpRecords builds a RecordDumper, whose constructor maps extension records to
 * their names; Run then hands the records in turn to Dump, which picks a writer by tag and falls
 * back to a bare head line. Positions go through PositionText, which resolves them against their
 * holder, checks the target's kind and only then lets TargetSummary read it.
 */
#include "dump.h"

#include <cstdio>
#include <map>
#include <vector>

#include "check.h"
#include "format.h"
#include "keys.h"
#include "names.h"
#include "records.h"
#include "view.h"

using namespace kformat;

namespace kprodump {

using namespace kpro;

// Works byte by byte and knows no encoding, so a two-byte UTF-8 character comes out as two
// escapes. An empty text gives a pair of quotes, which keeps it apart from "(none)".
std::string Quote(std::string_view text) {
  std::string out = "\"";
  // The loop variable must be unsigned: a signed char above 0x7F would be negative, and the %02x
  // below would print it sign-extended. Byte 0xE9 gives \xe9 and a tab gives \x09.
  for (unsigned char c : text) {
    // Escaping the backslash as well keeps the output unambiguous: a literal \x41 in the text
    // shows as \\x41, while an escaped byte has a single backslash.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out + "\"";
}

// Four digits are a minimum, not a limit: 26 gives 0x001a and 0x12345 keeps its five digits. The
// longest result, 0x and eight digits, fits the buffer.
std::string Hex(uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04x", value);
  return buf;
}

// A code without a key name still gets a distinct text, such as "code 300", so callers need no
// null check.
std::string KeyName(uint32_t code) {
  const char* name = KeyCodeToText(code, 1);
  return name != nullptr ? std::string(name) : "code " + std::to_string(code);
}

// Joins the quoted items with blanks. A list holding one empty string shows as a pair of quotes,
// so it can be told from an empty list, which gives "(none)".
std::string Items(const std::vector<std::string_view>& items) {
  std::string out;
  for (std::string_view item : items) out += (out.empty() ? "" : " ") + Quote(item);
  return out.empty() ? "(none)" : out;
}

// Shows the character and its number, since an unprintable one is hard to recognise by its escape
// alone: 27 gives "\x1b" (27). The view covers just the one byte of the parameter, and Quote
// copies it before the function returns.
std::string CharText(uint8_t c) {
  return Quote(std::string_view(reinterpret_cast<const char*>(&c), 1)) + " (" + std::to_string(c) + ")";
}

// Declared here because PositionText calls it before its definition.
std::string TargetSummary(const Profile& p, uint32_t t, Target kind);

// Describes a position stored in the file, relative to the offset `holder`. The answer is "none"
// for 0, "removed (-1)", "outside the file", a target of the wrong kind, or a good target with its
// summary. The order of the tests matters, as each one relies on those before it.
std::string PositionText(const Profile& p, uint32_t holder, int32_t value, Target kind, bool keepRemoved) {
  if (value == 0) return "none";
  // Only fields that can hold the removed mark pass keepRemoved. For the others the same value is
  // treated as an ordinary distance and resolved below.
  if (keepRemoved && value == kRemovedList) return "removed (-1)";
  uint32_t t;
  if (!ResolveRelative(holder, value, p.size(), &t))
    return "outside the file (" + std::to_string(value) + ")";
  std::string out = "-> " + Hex(t);
  // This check must come before TargetSummary, which dereferences the record it looks up. On a
  // mismatch the offset is still shown, with the kind that was expected.
  if (!IsTarget(p, t, kind)) return out + " (not " + std::string(TargetName(kind)) + ")";
  return out + TargetSummary(p, t, kind);
}

// A short reminder of what a valid position names, for the dump.
std::string TargetSummary(const Profile& p, uint32_t t, Target kind) {
  // Precondition: IsTarget has accepted t for this kind, because the cases below dereference the
  // results of At and Containing directly. A record that fails to decode, or has nothing to show,
  // gives an empty string, so the caller's line still shows the offset. Summaries start with a
  // blank as they are appended to it.
  const Bytes& b = p.bytes();
  std::string error;
  std::string_view text;
  switch (kind) {
    case Target::kStringText:
    case Target::kExpansionText:
      return b.Text(t, &text) ? " " + Quote(text) : "";
    case Target::kIndentItems:
    case Target::kTagItems: {
      ItemList items;
      // Positions of item lists point one byte past the start of their record, so the record is
      // looked up at t - 1.
      if (!DecodeItems(b, *p.At(t - 1), &items, &error) || items.items.empty()) return "";
      return " " + Quote(items.items[0]) + (items.items.size() > 1 ? " ..." : "");
    }
    case Target::kTextBlockText: {
      TextBlock block;
      // A text block position points at the text inside the record, not at its start, hence
      // Containing instead of At.
      if (!DecodeTextBlock(b, *p.Containing(t), &block, &error) || block.strings.empty()) return "";
      return " " + Quote(block.strings[0]) + (block.strings.size() > 1 ? " ..." : "");
    }
    case Target::kStyleWord: {
      StyleWord w;
      return DecodeStyleWord(b, *p.At(t), &w, &error) ? " style word " + Quote(w.word) : "";
    }
    case Target::kInputKeywords: {
      InputKeywords in;
      if (!DecodeInputKeywords(b, *p.At(t), &in, &error) || in.keywords.empty()) return "";
      return " " + Quote(in.keywords[0]) + (in.keywords.size() > 1 ? " ..." : "");
    }
    case Target::kExtensionKey: {
      ExtensionKey k;
      return DecodeExtensionKey(b, *p.At(t), &k, &error) ? " key " + KeyName(k.code) : "";
    }
    case Target::kMenu: {
      MenuRecord m;
      uint32_t label;
      // The label position is relative to the menu record at t, not to the record whose field led
      // here. Any of the three steps failing leaves the summary empty.
      if (!DecodeMenu(b, *p.At(t), &m, &error) || !ResolveRelative(t, m.label, p.size(), &label) ||
          !b.Text(label, &text))
        return "";
      return " menu " + Quote(text);
    }
    case Target::kExpansionList:
    case Target::kFunctionIdList:
    case Target::kOpenFileIdList: {
      ListRecord l;
      // A list position names the first entry; stepping back by list::kEntries gives the start of
      // the record.
      if (!DecodeList(b, *p.At(t - list::kEntries), &l, &error)) return "";
      // The stored count is one higher than the number of entries reported: count 2 gives "(1
      // entry)" and count 4 gives "(3 entries)".
      return " (" + std::to_string(l.count - 1) + (l.count == 2 ? " entry)" : " entries)");
    }
    case Target::kTemplateData:
    case Target::kExtension:
      return "";
  }
  // The switch has no default, so a compiler can warn when a new Target has no case. This return
  // serves values outside the enumerators.
  return "";
}

// Lists the set bits as KEYWORD=value in table order, where a row with a null keyword ends the
// table. Bits that no row covers are not lost: if the table knows only bit 1, the value 5 gives
// that row's text followed by 0x4.
std::string SwitchText(uint32_t bits, const SwitchWord* table) {
  std::string out;
  uint32_t rest = bits;
  for (const SwitchWord* row = table; row->keyword != nullptr; ++row) {
    // Tests `bits`, not `rest`, so two rows that share a bit would both be listed.
    if (bits & row->bit) {
      out += (out.empty() ? "" : " ") + std::string(row->keyword) + "=" + row->setValue;
      rest &= ~row->bit;
    }
  }
  if (rest != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", rest);
    out += (out.empty() ? "" : " ") + std::string(hex);
  }
  return out.empty() ? "(none)" : out;
}

// For words in which a set bit means that a switch was turned off, so only keywords are given,
// without a value. Unlike SwitchText it drops bits the table does not cover.
std::string OffNames(uint32_t bits, const SwitchWord* table) {
  std::string out;
  for (const SwitchWord* row = table; row->keyword != nullptr; ++row)
    if (bits & row->bit) out += (out.empty() ? "" : " ") + std::string(row->keyword);
  return out.empty() ? "(none)" : out;
}

namespace {

// Builds the text of one dump in out_. The writers append to it through Head and Field, so the
// order of their calls is the order of the lines. It keeps references to the profile and its
// bytes, and the profile must therefore outlive it.
class RecordDumper {
 public:
  explicit RecordDumper(const Profile& p) : p_(p), b_(p.bytes()) {
    const Record* table = p.NameTable();
    NameTable t;
    std::string error;
    // The names have to be collected before Run, since an extension record may come ahead of the
    // name table in the file. With no table, or one that does not decode, the map stays empty and
    // extensions show "no name".
    if (table != nullptr && DecodeNameTable(b_, *table, &t, &error)) {
      for (const NameEntry& n : t.names) {
        uint32_t at;
        // Positions outside the file are skipped here; DumpNameTable reports them.
        if (ImagePositionToOffset(n.position, p.size(), &at)) names_[at].push_back(std::string(n.name));
      }
    }
  }

  // Assigns the first line to out_ rather than appending it, so a second call would start afresh.
  std::string Run() {
    out_ = "compiled profile, version " + Quote(p_.version()) + ", " + std::to_string(p_.size()) +
           " bytes\n";
    for (const Record& r : p_.records()) Dump(r);
    return out_;
  }

 private:
  // Writes the line that opens a record: offset, tag number and tag name. Only this fixed part
  // goes through the bounded buffer; `rest`, which can hold long quoted text, is appended as a
  // string and is not cut.
  void Head(const Record& r, const std::string& rest = "") {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s  %2u %s", Hex(r.offset).c_str(), r.tag, TagName(r.tag));
    out_ += buf;
    if (!rest.empty()) out_ += ": " + rest;
    out_ += '\n';
  }
  // Indents by four blanks. Callers that want deeper nesting, as DumpList does for its entries,
  // put the extra blanks into the name.
  void Field(const std::string& name, const std::string& value) { out_ += "    " + name + ": " + value + "\n"; }
  void Error(const std::string& error) { Field("cannot decode", error); }

  void Dump(const Record& r);
  bool DumpDecoded(const Record& r, std::string* error);
  void DumpList(const Record& r);
  void DumpExtension(const Record& r);
  bool DumpItems(const Record& r, std::string* error);
  bool DumpColour(const Record& r, std::string* error);
  bool DumpTextBlock(const Record& r, std::string* error);
  bool DumpFieldTemplate(const Record& r, std::string* error);
  bool DumpDiskTable(const Record& r, std::string* error);
  bool DumpExtensionKey(const Record& r, std::string* error);
  bool DumpNameTable(const Record& r, std::string* error);
  bool DumpGlobalFlags(const Record& r, std::string* error);
  bool DumpGlobalSettings(const Record& r, std::string* error);
  bool DumpKey(const Record& r, std::string* error);
  bool DumpStringKeywords(const Record& r, std::string* error);
  bool DumpStyleWord(const Record& r, std::string* error);
  bool DumpXColour(const Record& r, std::string* error);
  bool DumpMenu(const Record& r, std::string* error);
  bool DumpInputKeywords(const Record& r, std::string* error);

  const Profile& p_;
  const Bytes& b_;
  std::string out_;
  // Names by the file offset of the extension record they point to. The value is a vector because
  // several names can share one record.
  std::map<uint32_t, std::vector<std::string>> names_;
};

// Writes its own head line and error, so DumpDecoded can report success in either case.
void RecordDumper::DumpList(const Record& r) {
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, r, &l, &error)) {
    Head(r);
    Error(error);
    return;
  }
  // The size of an entry is what tells the kinds of list apart. With a size that matches none of
  // them, the head line is all that is written, as the loop below has no branch for it.
  const char* kind = l.entrySize == kExpandEntrySize       ? "expansions"
                     : l.entrySize == kFunctionIdEntrySize ? "function IDs"
                     : l.entrySize == kOpenFileIdEntrySize ? "OpenFile IDs"
                                                           : "unknown entries";
  Head(r, std::string(kind) + ", " + std::to_string(l.count - 1) + " entr" + (l.count == 2 ? "y" : "ies") +
              " of " + std::to_string(l.entrySize) + " bytes");
  // Stops one short of the stored count, in line with the number in the head line: count 3 shows
  // [0] and [1].
  for (uint32_t i = 0; i + 1 < l.count; ++i) {
    // Positions inside an entry are relative to that entry, so e is passed as the holder below,
    // not r.offset. With entries of 20 bytes starting at 0x0100, entry 2 is at 0x0128.
    uint32_t e = l.entries + i * l.entrySize;
    std::string at = "  [" + std::to_string(i) + "] " + Hex(e);
    if (l.entrySize == kExpandEntrySize) {
      ExpandEntry x;
      DecodeExpandEntry(b_, e, &x);
      Field(at, "keyword " + PositionText(p_, e, x.keyword, Target::kStringText, false));
      Field("      length", std::to_string(x.length) + ", flags " + FlagsText(x.flags, kExpandFlags));
      Field("      segments", std::to_string(x.segments[0]) + " " + std::to_string(x.segments[1]) + " " +
                                 std::to_string(x.segments[2]) + ", markers " + std::to_string(x.markers[0]) +
                                 " " + std::to_string(x.markers[1]) + " " + std::to_string(x.markers[2]));
      Field("      text", PositionText(p_, e, x.firstText, Target::kExpansionText, false));
    } else if (l.entrySize == kFunctionIdEntrySize) {
      FunctionIdEntry f;
      DecodeFunctionIdEntry(b_, e, &f);
      Field(at, "pattern " + PositionText(p_, e, f.pattern, Target::kStringText, false) + ", length " +
                    std::to_string(f.patternLength));
      Field("      flags", FunctionIdFlagsText(f.flags));
      Field("      settings", "WORDNUM=" + std::to_string(f.wordNum) + " COLUMN=" + std::to_string(f.column1) +
                                 "," + std::to_string(f.column2) + " MAXLINES=" + std::to_string(f.maxLines) +
                                 " STARTLINE=" + std::to_string(f.startLine) +
                                 " NAME_OFFSET=" + std::to_string(f.nameOffset) +
                                 " NAME_LENGTH=" + std::to_string(f.nameLength));
    } else if (l.entrySize == kOpenFileIdEntrySize) {
      OpenFileIdEntry o;
      DecodeOpenFileIdEntry(b_, e, &o);
      Field(at, "lead " + Quote(o.lead) + " (" + std::to_string(o.leadLength) + "), second " +
                    Quote(o.second) + " (" + std::to_string(o.secondLength) + "), third " + Quote(o.third) +
                    " (" + std::to_string(o.thirdLength) + ")");
      Field("      flags", FlagsText(o.flags, kOpenFileIdFlags));
      // WORDNUM uses -1 for the last word, so it is shown as the keyword LAST instead of a number.
      Field("      WORDNUM", o.wordNum == -1 ? std::string("LAST") : std::to_string(o.wordNum));
      Field("      DEFAULT_EXT", Quote(o.defaultExt));
      Field("      path", PositionText(p_, e, o.path, Target::kStringText, false));
    }
  }
}

// The head line goes out before decoding, so the record's names show even when its fields cannot
// be read. For that reason errors are handled here and not in Dump, which would write a second
// head line.
void RecordDumper::DumpExtension(const Record& r) {
  ExtensionFields x;
  std::string error;
  std::string named;
  // The index operator adds an empty entry for a record without names, which then reads as "no
  // name".
  for (const std::string& n : names_[r.offset]) named += (named.empty() ? "" : " ") + n;
  Head(r, named.empty() ? "no name" : "names " + named);
  if (!DecodeExtension(b_, r, &x, &error)) return Error(error);
  uint32_t o = r.offset;
  // Extension fields are relative to the start of the record. `keep` is set for the three that may
  // carry the removed mark: indentKeywords, undentKeywords and firstMenu.
  auto pos = [&](const char* name, int32_t value, Target kind, bool keep = false) {
    Field(name, PositionText(p_, o, value, kind, keep));
  };
  const char* trans = KeywordTranslationName(x.keywordTranslation);
  Field("keywordTranslation", trans != nullptr ? trans : std::to_string(x.keywordTranslation));
  Field("commentEscape", x.commentEscape == 0 ? std::string("none") : CharText(x.commentEscape));
  pos("expansionList", x.expansionList, Target::kExpansionList);
  pos("indentKeywords", x.indentKeywords, Target::kIndentItems, true);
  pos("undentKeywords", x.undentKeywords, Target::kIndentItems, true);
  pos("inputKeywords", x.inputKeywords, Target::kInputKeywords);
  pos("styleWords", x.styleWords, Target::kStyleWord);
  pos("fieldTemplate", x.fieldTemplate, Target::kTemplateData);
  pos("functionIdList", x.functionIdList, Target::kFunctionIdList);
  pos("openFileIdList", x.openFileIdList, Target::kOpenFileIdList);
  pos("conditionalsText", x.conditionalsText, Target::kTextBlockText);
  pos("firstKey", x.firstKey, Target::kExtensionKey);
  pos("firstMenu", x.firstMenu, Target::kMenu, true);
  pos("highlightTags", x.highlightTags, Target::kTagItems);
  pos("highlightKeywords", x.highlightKeywords, Target::kTextBlockText);
  pos("altHighlightKeywords", x.altHighlightKeywords, Target::kTextBlockText);
  // String fields at zero are left out altogether, unlike the positions above, which print "none".
  ForEachExtensionString([&](const char* name, uint32_t offset) {
    int32_t value = ExtensionInt(b_, r, offset);
    if (value != 0) pos(name, value, Target::kStringText);
  });
  // Joins the texts of two switch words and relies on "(none)" being exactly what SwitchText and
  // OffNames return for an empty word. It appears in the result only when both are empty.
  auto both = [](std::string first, std::string second) {
    if (second == "(none)") return first;
    return first == "(none)" ? second : first + " " + second;
  };
  Field("switches", both(SwitchText(x.switches, kExtensionSwitches),
                         SwitchText(x.switches2, kExtensionSwitches2)));
  Field("switched off", both(OffNames(x.switchesOff, kExtensionSwitches),
                             OffNames(x.switches2Off, kExtensionSwitches2)));
  Field("commentFormat", FlagsText(x.commentFormat, kCommentFormatFlags));
  Field("saveOptions", SaveOptionsText(x.saveOptions));
  Field("margins", std::to_string(x.margins[0]) + " " + std::to_string(x.margins[1]) + " " +
                       std::to_string(x.margins[2]) + " " + std::to_string(x.margins[3]));
  Field("commentColumn", std::to_string(x.commentColumn) + " " + std::to_string(x.commentColumn2));
  Field("codeIndent", std::to_string(x.codeIndent));
  Field("autosave", std::to_string(x.autosave));
  std::string tabs;
  // The first zero ends the tab stops, so slots 5, 9, 0 show as "5 9". The slot limit is tested
  // first, so a full array is not read past its end.
  for (int i = 0; i < kExtTabSlots && x.tabStops[i] != 0; ++i) tabs += (tabs.empty() ? "" : " ") + std::to_string(x.tabStops[i]);
  Field("tabStops", (tabs.empty() ? std::string("(none)") : tabs) + ", increment " + std::to_string(x.tabIncrement));
  Field("undoLimit", std::to_string(x.undoLimit));
  Field("conditionalsCount", std::to_string(x.conditionalsCount));
}

// Each step writes a record it can decode and returns true; on false, Dump
// writes the bare head line and the decoder's message, if it left one.
void RecordDumper::Dump(const Record& r) {
  std::string error;
  if (DumpDecoded(r, &error)) return;
  Head(r);
  if (!error.empty()) Error(error);
}

// A writer that can return false must not write anything before its decoder has succeeded, because
// Dump then adds the head line itself. DumpList and DumpExtension deal with their own errors and
// count as done.
bool RecordDumper::DumpDecoded(const Record& r, std::string* error) {
  switch (r.tag) {
    case kTagList: DumpList(r); return true;
    case kTagBracketList:
    case kTagTagList:
    case kTagIndentList: return DumpItems(r, error);
    case kTagColour: return DumpColour(r, error);
    case kTagTextBlock:
    case kTagDefaultExtList: return DumpTextBlock(r, error);
    case kTagFieldTemplate: return DumpFieldTemplate(r, error);
    case kTagDiskTable: return DumpDiskTable(r, error);
    case kTagExpansionText:
    case kTagString: Head(r, Quote(RecordText(b_, r))); return true;
    case kTagExtension: DumpExtension(r); return true;
    case kTagExtensionKey: return DumpExtensionKey(r, error);
    case kTagNameTable: return DumpNameTable(r, error);
    case kTagGlobalFlags: return DumpGlobalFlags(r, error);
    case kTagGlobalSettings: return DumpGlobalSettings(r, error);
    case kTagKey: return DumpKey(r, error);
    case kTagStringKeywords: return DumpStringKeywords(r, error);
    case kTagStyleWord: return DumpStyleWord(r, error);
    case kTagXColour: return DumpXColour(r, error);
    case kTagMenu: return DumpMenu(r, error);
    case kTagInputKeywords: return DumpInputKeywords(r, error);
    default: return false;  // the expansion separator, the end byte: the head line only
  }
}

// Any `unreachable` text is shown on a line of its own, since the item list in the head line does
// not include it.
bool RecordDumper::DumpItems(const Record& r, std::string* error) {
  ItemList items;
  if (!DecodeItems(b_, r, &items, error)) return false;
  Head(r, Items(items.items));
  if (!items.unreachable.empty()) Field("unreachable", Quote(items.unreachable));
  return true;
}

bool RecordDumper::DumpColour(const Record& r, std::string* error) {
  ColourRecord c;
  if (!DecodeColour(b_, r, &c, error)) return false;
  const char* area = ColourAreaName(c.area);
  // An area without a name is shown by number, so the record still tells what it sets.
  Head(r, (area != nullptr ? std::string(area) : "area " + std::to_string(c.area)) + " = " +
              AttributeText(c.attribute));
  return true;
}

bool RecordDumper::DumpTextBlock(const Record& r, std::string* error) {
  TextBlock t;
  if (!DecodeTextBlock(b_, r, &t, error)) return false;
  Head(r, "length " + std::to_string(t.length) + ", text at " + Hex(t.text));
  Field("strings", Items(t.strings));
  return true;
}

bool RecordDumper::DumpFieldTemplate(const Record& r, std::string* error) {
  FieldTemplate f;
  if (!DecodeFieldTemplate(b_, r, &f, error)) return false;
  std::string fields;
  for (const TemplateField& t : f.fields)
    fields += (fields.empty() ? "" : " ") + std::to_string(t.column + 1) + " " +
              (t.kind == field::kKindU ? "U" : t.kind == field::kKindP ? "P" : "?");
  Head(r, "length " + std::to_string(f.length) + ", data at " + Hex(f.data));
  Field("fields", fields.empty() ? "(none)" : fields);
  return true;
}

bool RecordDumper::DumpDiskTable(const Record& r, std::string* error) {
  DiskTable d;
  if (!DecodeDiskTable(b_, r, &d, error)) return false;
  Head(r, "size " + std::to_string(d.size) + ", " + std::to_string(d.drives.size()) + " drives");
  for (const DiskEntry& e : d.drives) {
    std::string flags = std::string("LINEND=") + LinendName(e.flags) + " TABS=" +
                        (e.flags & disk::kTabsOn ? "ON" : "OFF") + " EA=" + (e.flags & disk::kEaOff ? "OFF" : "ON");
    Field(std::string("drive ") + static_cast<char>(e.drive), flags + (e.selected ? " (selected)" : ""));
  }
  return true;
}

bool RecordDumper::DumpExtensionKey(const Record& r, std::string* error) {
  ExtensionKey k;
  if (!DecodeExtensionKey(b_, r, &k, error)) return false;
  // The link is relative to this record and must lead to another extension key record; if not,
  // PositionText says so.
  Head(r, KeyName(k.code) + ", next " +
              (k.link == 0 ? std::string("none") : PositionText(p_, r.offset, k.link, Target::kExtensionKey, false)));
  return true;
}

bool RecordDumper::DumpNameTable(const Record& r, std::string* error) {
  NameTable t;
  if (!DecodeNameTable(b_, r, &t, error)) return false;
  Head(r, std::to_string(t.names.size()) + " names");
  for (const NameEntry& n : t.names) {
    uint32_t at;
    // Name positions are converted by ImagePositionToOffset and not relative to a holder, so
    // PositionText does not fit. Both ways to fail are told apart: outside the file, or inside it
    // but not at an extension record.
    std::string where = ImagePositionToOffset(n.position, p_.size(), &at)
                            ? "extension record " + Hex(at) + (IsTarget(p_, at, Target::kExtension) ? "" : " (not an extension record)")
                            : "outside the file (" + std::to_string(n.position) + ")";
    Field(Quote(n.name), "pattern " + std::to_string(n.patternFlag) + ", " + where);
  }
  return true;
}

bool RecordDumper::DumpGlobalFlags(const Record& r, std::string* error) {
  uint32_t bits;
  if (!DecodeGlobalFlags(b_, r, &bits, error)) return false;
  Head(r, SwitchText(bits, kGlobalSwitches));
  return true;
}

bool RecordDumper::DumpGlobalSettings(const Record& r, std::string* error) {
  GlobalSettings g;
  if (!DecodeGlobalSettings(b_, r, &g, error)) return false;
  Head(r);
  Field("LINEND_CHAR", CharText(g.linendChar));
  Field("ESCAPE_CHAR", CharText(g.escapeChar));
  Field("NULL_CHAR", CharText(g.nullChar));
  Field("CMD_WINDOWSIZE", std::to_string(g.cmdWindowSize));
  Field("CMD_WINDOWWIDTH", std::to_string(g.cmdWindowWidth));
  Field("BOOKMARKS", std::to_string(g.bookmarkCount));
  Field("FN_COMPLETION", std::to_string(g.completionThreshold));
  // The name lookup gives null for a size without a name; the number is printed then.
  const char* rep = CursorSizeName(g.cursorReplace);
  const char* ins = CursorSizeName(g.cursorInsert);
  Field("CURSOR_REPLACE", rep != nullptr ? rep : std::to_string(g.cursorReplace));
  Field("CURSOR_INSERT", ins != nullptr ? ins : std::to_string(g.cursorInsert));
  Field("AUTO_BOOKMARKS", std::to_string(g.autoBookmarkFirst) + " " + std::to_string(g.autoBookmarkSecond));
  return true;
}

bool RecordDumper::DumpKey(const Record& r, std::string* error) {
  KeyRecord k;
  if (!DecodeKey(b_, r, &k, error)) return false;
  Head(r, KeyName(k.code) + " = " + Quote(k.command));
  return true;
}

bool RecordDumper::DumpStringKeywords(const Record& r, std::string* error) {
  StringKeywords s;
  if (!DecodeStringKeywords(b_, r, &s, error)) return false;
  Head(r);
  for (uint32_t i = 0; i < strings::kSlotCount; ++i)
    if (s.slots[i] != 0)
      Field(kGlobalStringSlots[i].keyword,
            PositionText(p_, r.offset, static_cast<int32_t>(s.slots[i]), Target::kStringText, false));
  return true;
}

bool RecordDumper::DumpStyleWord(const Record& r, std::string* error) {
  StyleWord s;
  if (!DecodeStyleWord(b_, r, &s, error)) return false;
  Head(r, Quote(s.word) + " " + FlagsText(s.flags, kStyleWordFlags));
  return true;
}

bool RecordDumper::DumpXColour(const Record& r, std::string* error) {
  XColour x;
  if (!DecodeXColour(b_, r, &x, error)) return false;
  // REVERSE is tested first because it is handled apart from the names that ColourName supplies.
  const char* name = x.colour == colour::kReverse ? "REVERSE" : ColourName(x.colour);
  Head(r, (name != nullptr ? std::string(name) : std::to_string(x.colour)) + " = " + Quote(x.text));
  return true;
}

bool RecordDumper::DumpMenu(const Record& r, std::string* error) {
  MenuRecord m;
  if (!DecodeMenu(b_, r, &m, error)) return false;
  // The first-of-chain mark shares the word with the kind, so it is masked off before comparing.
  // An unknown kind is printed from the unmasked word, mark included.
  uint32_t kind = m.kind & ~menu::kKindFirst;
  std::string what = kind == menu::kKindMenu ? "MENU" : kind == menu::kKindItem ? "MENUITEM" : "kind " + std::to_string(m.kind);
  if (m.kind & menu::kKindFirst) what += " (first of its chain)";
  Head(r, what);
  Field("label", PositionText(p_, r.offset, m.label, Target::kStringText, false));
  // A menu record without a command gets no line for it, and the width is shown for menus only.
  // The label and next lines are always written, with "none" for zero.
  if (m.command != 0) Field("command", PositionText(p_, r.offset, m.command, Target::kStringText, false));
  if (kind == menu::kKindMenu) Field("width", std::to_string(m.width));
  Field("next", PositionText(p_, r.offset, m.next, Target::kMenu, false));
  return true;
}

// Shows one record of a chain. `next` is described but not followed, since Run reaches the other
// records on its own.
bool RecordDumper::DumpInputKeywords(const Record& r, std::string* error) {
  InputKeywords in;
  if (!DecodeInputKeywords(b_, r, &in, error)) return false;
  Head(r, Items(in.keywords));
  Field("size", std::to_string(in.size));
  Field("macro", PositionText(p_, r.offset, in.macro, Target::kStringText, false));
  Field("next", PositionText(p_, r.offset, in.next, Target::kInputKeywords, false));
  return true;
}

}  // namespace

// The dumper is a temporary that lives until Run has returned its text by value, so no reference
// to it remains.
std::string DumpRecords(const Profile& profile) { return RecordDumper(profile).Run(); }

}  // namespace kprodump
