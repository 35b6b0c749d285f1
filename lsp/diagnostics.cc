#include "diagnostics.h"

#include "message_codes.h"

namespace klsp {

namespace {

int SeverityOf(MessageEvent::Kind kind) {
  switch (kind) {
    case MessageEvent::Kind::kWarning: return severity::kWarning;
    case MessageEvent::Kind::kHint: return severity::kInformation;
    default: return severity::kError;
  }
}

// The word the message is about, or the whole line.
Span SpanOf(const Message& m, const Document& doc) {
  size_t line = m.line > 0 ? m.line - 1 : 0;
  if (line >= doc.LineCount()) line = doc.LineCount() - 1;
  size_t size = doc.Line(line).size();
  if (m.line > 0 && m.column > 0) {
    size_t start = std::min<size_t>(m.column - 1, size);
    size_t end = std::min<size_t>(start + m.length, size);
    return {{line, start}, {line, end}};
  }
  return {{line, 0}, {line, size}};
}

nlohmann::json Related(const Message& m, const std::vector<std::string>& uris) {
  nlohmann::json related = nlohmann::json::array();
  if (m.relatedInput < 0 || m.relatedLine == 0 || static_cast<size_t>(m.relatedInput) >= uris.size()) return related;
  size_t line = m.relatedLine - 1;
  // The whole line: from its start to the next line's start, which needs
  // no text of a file that may not be open.
  nlohmann::json range = {{"start", {{"line", line}, {"character", 0}}},
                          {"end", {{"line", line + 1}, {"character", 0}}}};
  related.push_back({{"location", {{"uri", uris[static_cast<size_t>(m.relatedInput)]}, {"range", range}}},
                     {"message", "the first definition"}});
  return related;
}

}  // namespace

std::vector<DiagnosticEntry> DiagnosticsOf(const Compilation& compilation, int input, const Document& doc,
                                           Encoding encoding, const std::vector<std::string>& uris) {
  std::vector<DiagnosticEntry> entries;
  bool lastIsOurs = false;  // the message that further lines continue is this document's
  for (size_t i = 0; i < compilation.messages.size(); ++i) {
    const Message& m = compilation.messages[i];
    if (m.kind == MessageEvent::Kind::kMore) {
      if (lastIsOurs) {
        std::string& text = entries.back().json["message"].get_ref<std::string&>();
        text += "\n";
        text += m.text;
      }
      continue;
    }
    lastIsOurs = m.input == input || (m.input < 0 && m.line == 0);
    if (!lastIsOurs) continue;
    DiagnosticEntry entry{i, SpanOf(m, doc), nullptr};
    entry.json = {{"range", doc.RangeJson(entry.span, encoding)},
                  {"severity", SeverityOf(m.kind)},
                  {"source", "kprofile"},
                  {"code", CodeOf(m)},
                  {"message", m.text}};
    nlohmann::json related = Related(m, uris);
    if (!related.empty()) entry.json["relatedInformation"] = std::move(related);
    entries.push_back(std::move(entry));
  }
  return entries;
}

nlohmann::json DiagnosticsJson(const std::vector<DiagnosticEntry>& entries) {
  nlohmann::json all = nlohmann::json::array();
  for (const DiagnosticEntry& entry : entries) all.push_back(entry.json);
  return all;
}

}  // namespace klsp
