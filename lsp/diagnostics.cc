#include "diagnostics.h"

#include <span>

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

namespace {

using Object = nlohmann::json::object_t;

// The members of an object as DiagnosticJson builds it, named in the order
// the object keeps them (sorted): one walk, no lookups.  False when it has
// other members.
bool Members(nlohmann::json* object, std::span<const char* const> names, nlohmann::json** members) {
  Object* all = object != nullptr ? object->get_ptr<Object*>() : nullptr;
  if (all == nullptr || all->size() != names.size()) return false;
  size_t i = 0;
  for (auto& [name, value] : *all) {
    if (name != names[i]) return false;
    members[i++] = &value;
  }
  return true;
}

// Sets a value in place when it has the type the value is built with
// (then a string keeps its room); false when it has not.
template <typename T, typename V>
bool Set(nlohmann::json* at, const V& value) {
  T* stored = at->get_ptr<T*>();
  if (stored == nullptr) return false;
  *stored = value;
  return true;
}

bool SetPosition(nlohmann::json* position, size_t line, size_t character) {
  static constexpr const char* kNames[] = {"character", "line"};
  nlohmann::json* m[2];
  return Members(position, kNames, m) && Set<nlohmann::json::number_unsigned_t>(m[0], character) &&
         Set<nlohmann::json::number_unsigned_t>(m[1], line);
}

bool SetRange(nlohmann::json* range, size_t startLine, size_t startCharacter, size_t endLine, size_t endCharacter) {
  static constexpr const char* kNames[] = {"end", "start"};
  nlohmann::json* m[2];
  return Members(range, kNames, m) && SetPosition(m[0], endLine, endCharacter) &&
         SetPosition(m[1], startLine, startCharacter);
}

// The related place of a kept object, changed in place.
bool SetRelated(nlohmann::json* related, const DiagnosticEntry& entry) {
  if (!related->is_array() || related->size() != 1) return false;
  static constexpr const char* kItem[] = {"location", "message"};
  static constexpr const char* kLocation[] = {"range", "uri"};
  nlohmann::json* item[2];
  nlohmann::json* location[2];
  return Members(&(*related)[0], kItem, item) && Members(item[0], kLocation, location) &&
         SetRange(location[0], entry.relatedLine, 0, entry.relatedLine + 1, 0) &&
         Set<nlohmann::json::string_t>(location[1], entry.relatedUri);
}

// Changes an object DiagnosticJson built into that of entry; false when it
// is not such an object, or gains or loses its related place (it is then
// built again).
bool Update(nlohmann::json& json, const DiagnosticEntry& entry, const Document& doc, Encoding encoding) {
  static constexpr const char* kPlain[] = {"code", "message", "range", "severity", "source"};
  static constexpr const char* kRelated[] = {"code", "message", "range", "relatedInformation", "severity", "source"};
  nlohmann::json* m[6];
  bool related = !entry.relatedUri.empty();
  if (!Members(&json, related ? std::span<const char* const>(kRelated) : std::span<const char* const>(kPlain), m)) {
    return false;
  }
  nlohmann::json* severity = m[related ? 4 : 3];
  const Span& span = entry.span;
  return Set<nlohmann::json::string_t>(m[0], entry.code) && Set<nlohmann::json::string_t>(m[1], entry.text) &&
         SetRange(m[2], span.start.line, doc.ToClient(span.start, encoding), span.end.line,
                  doc.ToClient(span.end, encoding)) &&
         (!related || SetRelated(m[3], entry)) && Set<nlohmann::json::number_integer_t>(severity, entry.severity);
}

}  // namespace

void UpdateDiagnosticsJson(nlohmann::json& sent, const std::vector<DiagnosticEntry>& entries, const Document& doc,
                           Encoding encoding) {
  if (!sent.is_array()) sent = nlohmann::json::array();
  auto& all = sent.get_ref<nlohmann::json::array_t&>();
  if (all.size() > entries.size()) all.resize(entries.size());
  all.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i < all.size() && Update(all[i], entries[i], doc, encoding)) continue;
    nlohmann::json built = DiagnosticJson(entries[i], doc, encoding);
    if (i < all.size()) {
      all[i] = std::move(built);
    } else {
      all.push_back(std::move(built));
    }
  }
}

}  // namespace klsp
