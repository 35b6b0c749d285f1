// The requests about a document: each hands the document to its feature
// function (features/requests.h); code actions are answered here.
#include "code_actions.h"
#include "params.h"
#include "requests.h"
#include "rpc.h"
#include "server.h"

namespace klsp {

namespace {

constexpr size_t kMaxFixesTried = 32;

FeatureContext ContextOf(const Document& doc, Encoding encoding, const std::string& uri,
                         const std::shared_ptr<const Compilation>& compilation) {
  const std::vector<uint8_t>* bytes = compilation && compilation->compiled ? &compilation->bytes : nullptr;
  return FeatureContext{doc, encoding, uri, bytes};
}

// Whether a fix repaired what it was for: after it, the message it answers
// is gone from its line and the line has no more messages than before (a
// line with two mistakes keeps the other one's).
bool Repairs(const Compilation& before, const Compilation& after, int input, unsigned long line, size_t message) {
  auto onLine = [&](const Message& m) { return m.input == input && m.line == line; };
  size_t count = 0;
  for (const Message& m : before.messages) count += onLine(m) ? 1 : 0;
  const Message& fixed = before.messages[message];
  for (const Message& m : after.messages) {
    if (!onLine(m)) continue;
    if (count-- == 0 || (m.kind == fixed.kind && m.text == fixed.text)) return false;
  }
  return true;
}

}  // namespace

Pos Server::PositionOf(const OpenDocument& d, const nlohmann::json& position) const {
  if (!position.is_object()) throw RpcError{rpc::kInvalidParams, "a position is not an object"};
  return d.doc.FromClient(UnsignedField(position, "line"), UnsignedField(position, "character"), encoding_);
}

Span Server::RangeOf(const OpenDocument& d, const nlohmann::json& range) const {
  if (!range.is_object()) throw RpcError{rpc::kInvalidParams, "a range is not an object"};
  Span span{PositionOf(d, ObjectField(range, "start")), PositionOf(d, ObjectField(range, "end"))};
  if (span.end.line < span.start.line || (span.end.line == span.start.line && span.end.byte < span.start.byte)) {
    throw RpcError{rpc::kInvalidParams, "a range ends before it starts"};
  }
  return span;
}

FeatureContext Server::Context(const OpenDocument& d) const {
  return ContextOf(d.doc, encoding_, d.uri, d.compilation);
}

nlohmann::json Server::Completion(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  return klsp::Completion(Context(d), PositionOf(d, ObjectField(params, "position")));
}

nlohmann::json Server::Hover(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  return klsp::Hover(Context(d), PositionOf(d, ObjectField(params, "position")));
}

nlohmann::json Server::DocumentSymbol(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  return DocumentSymbols(Context(d));
}

nlohmann::json Server::FoldingRange(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  return FoldingRanges(Context(d));
}

nlohmann::json Server::Definition(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  return klsp::Definition(Context(d), PositionOf(d, ObjectField(params, "position")));
}

nlohmann::json Server::PrepareRename(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  return klsp::PrepareRename(Context(d), PositionOf(d, ObjectField(params, "position")));
}

nlohmann::json Server::Rename(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  std::string error;
  nlohmann::json edit = klsp::Rename(Context(d), PositionOf(d, ObjectField(params, "position")),
                                     StringField(params, "newName"), &error);
  if (!error.empty()) throw RpcError{rpc::kRequestFailed, error};
  return edit;
}

nlohmann::json Server::DocumentColor(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  return DocumentColors(Context(d));
}

nlohmann::json Server::ColorPresentation(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  const nlohmann::json& color = ObjectField(params, "color");
  return ColorPresentations(Context(d), RangeOf(d, ObjectField(params, "range")), NumberField(color, "red"),
                            NumberField(color, "green"), NumberField(color, "blue"));
}

nlohmann::json Server::Formatting(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  return klsp::Formatting(Context(d));
}

// Quick fixes on the lines of the range.  Each is tried first: the fixed
// text is compiled with the rest of its list, and a fix that does not
// repair its message is not offered.  At most kMaxFixesTried are tried in
// one request (a range over a whole profile of mistakes would otherwise
// cost a compilation per mistake).
nlohmann::json Server::CodeAction(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  Span range = RangeOf(d, ObjectField(params, "range"));
  nlohmann::json actions = nlohmann::json::array();
  if (const nlohmann::json* context = OptionalField(params, "context")) {
    const nlohmann::json* only = OptionalField(*context, "only");
    if (only != nullptr && only->is_array()) {
      bool wanted = false;
      for (const nlohmann::json& kind : *only) wanted = wanted || kind == "quickfix";
      if (!wanted) return actions;
    }
  }
  if (d.compilation == nullptr) return actions;
  std::vector<Fix> fixes = FixesFor(*d.compilation, d.doc, d.diagnostics, range.start.line, range.end.line);
  if (fixes.size() > kMaxFixesTried) fixes.resize(kMaxFixesTried);
  for (const Fix& fix : fixes) {
    size_t line = d.diagnostics[fix.entry].span.start.line;
    std::string fixed = Applied(d.doc, fix);
    std::shared_ptr<const Compilation> tried = CompileFor(d, &d, &fixed);
    if (Repairs(*d.compilation, *tried, d.input, line + 1, d.diagnostics[fix.entry].message)) {
      actions.push_back(ActionJson(fix, d.doc, encoding_, d.uri, d.diagnostics[fix.entry]));
    }
  }
  return actions;
}

}  // namespace klsp
