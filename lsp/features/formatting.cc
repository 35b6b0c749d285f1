// textDocument/formatting, conservative: the leading blanks go, the keyword
// is written in upper case and the '=' of a keyword without a name gets one
// blank on each side.  Nothing else moves: a name before the '=', the value
// and the blanks at its end (they belong to the value), the comment.  A line
// is left as it is when its meaning could change: one the compiler reports
// or warns about, one with a tab (its expansion depends on the column), one
// whose '=' is written against the value (CMD_WINDOWSIZE=12 is dropped, and
// would not be with a blank), one that would pass the line limit.  The
// result is then compiled against the original: unless both give the same
// bytes and the same messages, nothing is changed.
#include <set>
#include <string>

#include "compile_text.h"
#include "compiler.h"
#include "profile_reading.h"
#include "requests.h"

namespace klsp {

namespace {

using nlohmann::json;

constexpr size_t kLongestLine = LineState::kMaxLine - 8;  // without tabs

// The line as formatted, or the line itself.
std::string FormatLine(std::string_view text, const ProfileLine& l) {
  std::string line(text);
  if (l.kind != ProfileLine::kKeyword || l.tab || (!text.empty() && text.back() == '\r')) return line;
  std::string formatted = Upper(text.substr(l.word.start, l.word.end - l.word.start));
  size_t equalsBlank = l.equals + 1;
  bool plainEquals = !TakesName(*l.keyword) && l.equals != std::string::npos && equalsBlank < text.size() &&
                     text[equalsBlank] == ' ' && !l.value.empty() &&
                     text.substr(l.word.end, l.equals - l.word.end).find_first_not_of(' ') == std::string_view::npos;
  if (plainEquals) {
    formatted += " = ";
    formatted += text.substr(l.value.start);
  } else {
    formatted += text.substr(l.word.end);
  }
  return formatted.size() <= kLongestLine ? formatted : line;
}

bool SameCompilation(const Compilation& a, const Compilation& b) {
  return a.compiled == b.compiled && a.bytes == b.bytes && a.messages == b.messages;
}

}  // namespace

json Formatting(const FeatureContext& context) {
  const Document& doc = context.doc;
  ProfileReading r = ReadProfileLines(doc);
  json edits = json::array();
  std::vector<std::pair<size_t, std::string>> changed;
  Compilation original;
  bool compiledOriginal = false;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    std::string formatted = FormatLine(doc.Line(i), r.lines[i]);
    if (formatted == doc.Line(i)) continue;
    if (!compiledOriginal) {
      original = CompileText(doc.text());
      compiledOriginal = true;
    }
    changed.emplace_back(i, std::move(formatted));
  }
  if (changed.empty()) return edits;
  std::set<unsigned long> reported;
  for (const CompiledMessage& m : original.messages) reported.insert(m.line);
  Document result = doc;
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
    if (reported.count(static_cast<unsigned long>(it->first) + 1) != 0) continue;
    Span whole{{it->first, 0}, {it->first, doc.Line(it->first).size()}};
    result.Replace(whole, it->second);
    edits.push_back({{"range", doc.RangeJson(whole, context.encoding)}, {"newText", it->second}});
  }
  if (edits.empty() || !SameCompilation(original, CompileText(result.text()))) return json::array();
  // In document order.
  json ordered = json::array();
  for (size_t i = edits.size(); i-- > 0;) ordered.push_back(edits[i]);
  return ordered;
}

}  // namespace klsp
