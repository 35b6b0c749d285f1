// The source printer's parts (source_*.cc): the writer that walks the
// compiled profile and the helpers its parts share.  Each value is written
// in the first form that kprofile's reading rules (reading.h) read back as
// the value (line_forms.h); a value that no line gives is named in a comment
// instead.
#ifndef TOOLS_KPRODUMP_SOURCE_WRITER_H_
#define TOOLS_KPRODUMP_SOURCE_WRITER_H_

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expansion_markers.h"
#include "global.h"
#include "line_forms.h"
#include "line_text.h"
#include "names.h"
#include "reading.h"
#include "records.h"
#include "source.h"

namespace kprodump::printer {

using namespace kformat;
using namespace kpro;

using reading::CommaListItems;
using reading::CommentEscapeOf;
using reading::DiskDrives;
using reading::ExtensionNames;
using reading::FormOptions;
using reading::HighlightItems;
using reading::IndentItems;
using reading::InputItems;
using reading::NameOfToken;
using reading::StripQuotes;
using reading::ValueForms;

inline std::string Num(int64_t n) { return std::to_string(n); }
inline bool StartsWith(std::string_view s, std::string_view start) { return s.substr(0, start.size()) == start; }
bool EndsWith(std::string_view s, std::string_view end);
// A text for a comment: quoted and cut short.
std::string Abbreviated(std::string_view text);
std::string Join(const std::vector<std::string>& parts, const char* separator);
std::vector<std::string> Owned(const std::vector<std::string_view>& views);

// The check of a value that reads back as it is written whenever its line
// is taken whole (numbers, flag words).
inline bool AsWritten(const std::string&) { return true; }

// Forms of a value read by quote removal, whatever follows the value.
inline constexpr FormOptions kWholeValue = {true, true};
// Forms a value may take when something follows it on the line: closed quotes.
std::vector<std::string> ClosedForms(std::string_view text);
// The text of a BRACKETS or HIGHLIGHT_TAGS list: the items apart by commas,
// their commas and semicolons escaped; "," for no item; none when an item
// before the last ends with a backslash (it would escape the comma).
std::optional<std::string> StringListText(const std::vector<std::string>& items);
// A DEFAULT_EXT or CONDITIONALS line for the items, or "".
std::string CommaListLine(const std::string& keyword, const std::vector<std::string>& items);
// GetValue's result for a written value: quotes removed, upper-cased when
// the keyword's line is (every keyword after DEFAULT_EXT in the dispatch).
std::string ValueOf(const std::string& form, bool upper);
// The KEY line that binds the key to the command, or "".
std::string KeyLine(const std::string& name, std::string_view command);
// A line that writes a record (a string) and nothing the section keeps.
inline constexpr char kTextBreak[] = "FUNCTION_ID = 'X' NONE, WORDNUM=0";

// One expansion entry of a list, with what it resolves to.
struct Expansion {
  std::string keyword;
  int32_t length = 0;
  bool macro = false;
  uint32_t text = 0;  // file offset of its first text line, 0 none
  std::vector<std::string_view> lines;
  int32_t segments[3] = {};
  int32_t markers[3] = {};
  MarkerAnalysis analysis;  // of its keyword as a first keyword

  bool Leads() const {
    return analysis.length > 0 && analysis.length == length && std::equal(segments, segments + 3, analysis.segments) &&
           std::equal(markers, markers + 3, analysis.markers);
  }
  bool SameMarkers(const MarkerAnalysis& a) const {
    return std::equal(segments, segments + 3, a.segments) && std::equal(markers, markers + 3, a.markers);
  }
  bool Follows() const { return length == static_cast<int32_t>(keyword.size()) && !StartsWith(keyword, " "); }
};

// One record of a menu chain, with its texts.
struct MenuText {
  bool item;
  uint32_t kind, width;
  std::string_view label, command;
};

using Keywords = std::vector<const Expansion*>;

// Keywords one EXPAND_KEYWORD line names, and the expansion whose text the
// lines after it give.
struct Planned {
  Keywords keywords;
  const Expansion* group;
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

  // A KEYWORD = value line whose value is read with quote removal, under
  // the first of the keywords that gives one.
  std::string WholeValueLine(const std::vector<std::string>& keywords, std::string_view value, bool upper) {
    if (upper && reading::HasLowerCase(value)) return "";
    return FirstValueLine(keywords, ValueForms(value, kWholeValue),
                          [&](const std::string& f) { return ValueOf(f, upper) == value; });
  }
  std::string WholeValueLine(const std::string& keyword, std::string_view value, bool upper) {
    return WholeValueLine(std::vector<std::string>{keyword}, value, upper);
  }

  void Global();
  void GlobalSwitches();
  void GlobalSettings();
  void Colours();
  void Strings();
  void GlobalKeys();
  void Disks();

  // The extension records in the order of their first name, their names and
  // the token that gives each name.
  struct NamedRecords {
    std::vector<const Record*> records;
    std::map<const Record*, std::vector<const NameEntry*>> names;
    std::map<const NameEntry*, std::string> tokens;
  };
  void Extensions();
  NamedRecords CollectNames();
  void NamesInTableOrder(const std::vector<const NameEntry*>& inTable, NamedRecords& named);
  void Section(const Record& r, const std::vector<const NameEntry*>& names, const std::vector<std::string>& tokens);
  std::string ExtensionLine(const std::vector<std::string>& tokens, const std::vector<std::pair<std::string, uint32_t>>& expected);
  void Content(const Record& r);
  void ExtensionStrings(const Record& r, const ExtensionFields& x);
  void KeywordLists(const Record& r, const ExtensionFields& x);
  void Comments(const Record& r, const ExtensionFields& x);
  void Switches(const ExtensionFields& x);
  void Layout(const ExtensionFields& x);
  void Keys(const Record& r, const ExtensionFields& x);
  void Menus(const Record& r, const ExtensionFields& x);
  std::vector<MenuText> MenuChain(const Record& r, const ExtensionFields& x) const;
  bool Menu(const std::vector<MenuText>& chain, size_t i, size_t end);
  std::string MenuLine(bool item, const std::string& label, const std::string& command);
  void KeywordRun(const char* keyword, const std::vector<std::string_view>& words);
  std::string RunLine(const char* keyword, const std::vector<std::string>& words);
  std::string TagsLine(const std::vector<std::string_view>& items);
  std::string IndentLine(const char* keyword, const Record& r, int32_t value);
  void InputKeywords(const Record& r, const ExtensionFields& x);
  void StyleWords(const Record& r, const ExtensionFields& x);
  void Expansions(const Record& r, const ExtensionFields& x);
  std::vector<Expansion> ReadExpansions(const Record& r, const ExtensionFields& x) const;
  bool Fits(const Keywords& keywords);
  void PlanGroup(const Keywords& members, const std::vector<Expansion>& list, std::vector<Planned>* plan,
                 std::vector<Planned>* borrowing);
  void PlaceKeyword(const Expansion* e, const Keywords& members, const Keywords& leads, bool borrowed,
                    const std::vector<Expansion>& list, std::vector<Keywords>* lines, std::vector<Planned>* borrowing);
  void KeywordOrder(const std::vector<Expansion>& list);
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


}  // namespace kprodump::printer

#endif  // TOOLS_KPRODUMP_SOURCE_WRITER_H_
