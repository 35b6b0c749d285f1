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

}  // namespace

std::vector<DiagnosticEntry> DiagnosticsOf(const Compilation& compilation, int input, const Document& doc,
                                           const std::vector<std::string>& uris) {
  std::vector<DiagnosticEntry> entries;
  bool lastIsOurs = false;  // the message that further lines continue is this document's
  for (size_t i = 0; i < compilation.messages.size(); ++i) {
    const Message& m = compilation.messages[i];
    if (m.kind == MessageEvent::Kind::kMore) {
      if (lastIsOurs) {
        entries.back().text += '\n';
        entries.back().text += m.text;
      }
      continue;
    }
    lastIsOurs = m.input == input || (m.input < 0 && m.line == 0);
    if (!lastIsOurs) continue;
    DiagnosticEntry entry;
    entry.message = i;
    entry.span = SpanOf(m, doc);
    entry.severity = SeverityOf(m.kind);
    entry.code = CodeOf(m);
    entry.text = m.text;
    if (m.relatedInput >= 0 && m.relatedLine > 0 && static_cast<size_t>(m.relatedInput) < uris.size()) {
      entry.relatedUri = uris[static_cast<size_t>(m.relatedInput)];
      entry.relatedLine = m.relatedLine - 1;
      // A key is bound twice, a colour area set twice.
      entry.relatedText = m.warningClass == "colour" ? "the first setting" : "the first definition";
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

namespace {

// A position and a range, built member by member: a diagnostic is sent on
// every change that moves it, and this is about half the cost of building
// the same objects from initializer lists.
nlohmann::json Position(size_t line, size_t character) {
  nlohmann::json position(nlohmann::json::value_t::object);
  position["line"] = line;
  position["character"] = character;
  return position;
}

nlohmann::json Range(const Document& doc, Span span, Encoding encoding) {
  nlohmann::json range(nlohmann::json::value_t::object);
  range["start"] = Position(span.start.line, doc.ToClient(span.start, encoding));
  range["end"] = Position(span.end.line, doc.ToClient(span.end, encoding));
  return range;
}

}  // namespace

nlohmann::json DiagnosticJson(const DiagnosticEntry& entry, const Document& doc, Encoding encoding) {
  nlohmann::json json(nlohmann::json::value_t::object);
  json["range"] = Range(doc, entry.span, encoding);
  json["severity"] = entry.severity;
  json["source"] = "kprofile";
  json["code"] = entry.code;
  json["message"] = entry.text;
  if (!entry.relatedUri.empty()) {
    // The whole line: from its start to the next line's start, which needs
    // no text of a file that may not be open.
    nlohmann::json range(nlohmann::json::value_t::object);
    range["start"] = Position(entry.relatedLine, 0);
    range["end"] = Position(entry.relatedLine + 1, 0);
    json["relatedInformation"] = {
        {{"location", {{"uri", entry.relatedUri}, {"range", std::move(range)}}}, {"message", entry.relatedText}}};
  }
  return json;
}

nlohmann::json DiagnosticsJson(const std::vector<DiagnosticEntry>& entries, const Document& doc, Encoding encoding) {
  nlohmann::json all = nlohmann::json::array();
  all.get_ref<nlohmann::json::array_t&>().reserve(entries.size());
  for (const DiagnosticEntry& entry : entries) all.push_back(DiagnosticJson(entry, doc, encoding));
  return all;
}

}  // namespace klsp
