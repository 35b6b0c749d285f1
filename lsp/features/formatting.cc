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
#include <algorithm>
#include <set>
#include <string>

#include "compile_text.h"
#include "compiler.h"
#include "formatting.h"
#include "profile_reading.h"
#include "requests.h"

namespace klsp {

namespace {

using nlohmann::json;

constexpr size_t kLongestLine = LineState::kMaxLine - 8;  // without tabs

// The line as formatted, or the line itself.
std::string FormatLine(std::string_view text, const ProfileLine& l) {
  std::string line(text);
  // A text that is not UTF-8 cannot travel in a reply's JSON as it is.
  if (l.kind != ProfileLine::kKeyword || l.tab || (!text.empty() && text.back() == '\r') || !ValidUtf8(text)) {
    return line;
  }
  std::string formatted = UpperCased(text.substr(l.word.start, l.word.end - l.word.start));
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

}  // namespace

bool CompileAlike(const Compilation& a, const Compilation& b) {
  auto same = [](const Message& x, const Message& y) {
    return x.kind == y.kind && x.text == y.text && x.line == y.line && x.relatedLine == y.relatedLine;
  };
  return a.compiled == b.compiled && a.bytes == b.bytes &&
         std::equal(a.messages.begin(), a.messages.end(), b.messages.begin(), b.messages.end(), same);
}

FormatPlan PlanFormatting(const Document& doc) {
  FormatPlan plan;
  ProfileReading r = ReadProfileLines(doc);
  for (size_t i = 0; i < r.lines.size(); ++i) {
    std::string formatted = FormatLine(doc.Line(i), r.lines[i]);
    if (formatted != doc.Line(i)) plan.lines.emplace_back(i, std::move(formatted));
  }
  if (plan.lines.empty()) return plan;
  // A line the compiler says something about keeps its text: messages quote it.
  plan.original = CompileText(doc.text());
  std::set<unsigned long> reported;
  for (const Message& m : plan.original.messages) reported.insert(m.line);
  std::erase_if(plan.lines, [&reported](const auto& line) { return reported.count(static_cast<unsigned long>(line.first) + 1) != 0; });
  return plan;
}

std::string FormattedText(const Document& doc, const FormatPlan& plan) {
  // Put together in one pass (each Replace would index the document again).
  const std::string& text = doc.text();
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  size_t copied = 0;
  for (const auto& [line, formatted] : plan.lines) {
    std::string_view old = doc.Line(line);
    size_t start = static_cast<size_t>(old.data() - text.data());
    out.append(text, copied, start - copied);
    out += formatted;
    copied = start + old.size();
  }
  out.append(text, copied, std::string::npos);
  return out;
}

json Formatting(const FeatureContext& context) {
  const Document& doc = context.doc;
  FormatPlan plan = PlanFormatting(doc);
  json edits = json::array();
  // A text that does not compile (too large, out of memory) was not read to
  // its end: what formatting would change there could not be checked.
  if (plan.lines.empty() || !plan.original.compiled ||
      !CompileAlike(plan.original, CompileText(FormattedText(doc, plan)))) {
    return edits;
  }
  for (const auto& [line, text] : plan.lines) {
    edits.push_back({{"range", doc.RangeJson(Span{{line, 0}, {line, doc.Line(line).size()}}, context.encoding)},
                     {"newText", text}});
  }
  return edits;
}

}  // namespace klsp
