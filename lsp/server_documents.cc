// The documents the client has open, their compilation and diagnostics.
#include "framing.h"
#include "params.h"
#include "rpc.h"
#include "server.h"
#include "uri.h"

namespace klsp {

namespace {

// MessageType of window/showMessage and window/logMessage.
constexpr int kMessageError = 1;
constexpr int kMessageWarning = 2;

}  // namespace

Server::OpenDocument& Server::DocumentOf(const nlohmann::json& params) {
  std::string uri = StringField(ObjectField(params, "textDocument"), "uri");
  auto it = docs_.find(uri);
  if (it == docs_.end()) throw RpcError{rpc::kInvalidParams, "the document " + uri + " is not open"};
  return it->second;
}

bool Server::IsListFile(const std::string& path) const {
  return !path.empty() && path == workspace_.ListFilePath();
}

// A document over its limits is closed on this side: the server cannot
// follow it any further, and says so rather than answer from a stale text.
bool Server::WithinLimits(OpenDocument& d) {
  size_t total = 0;
  for (const auto& [uri, other] : docs_) total += other.doc.text().size();
  if (d.doc.text().size() <= kMaxMessageSize && total <= kMaxOpenText) return true;
  std::string uri = d.uri;
  Notify("window/showMessage",
         {{"type", kMessageError},
          {"message", "kprofile-lsp: " + uri + " is larger than " + std::to_string(kMaxMessageSize >> 20) +
                          " MiB (or the open documents pass " + std::to_string(kMaxOpenText >> 20) +
                          " MiB together): the server no longer follows it"}});
  docs_.erase(uri);
  PublishEmpty(uri);
  return false;
}

nlohmann::json Server::DidOpen(const nlohmann::json& params) {
  const nlohmann::json& item = ObjectField(params, "textDocument");
  std::string uri = StringField(item, "uri");
  OpenDocument d{uri, UriToPath(uri), Document(StringField(item, "text")), 0, nullptr, -1, {}, false, {}};
  if (const nlohmann::json* version = OptionalField(item, "version"); version && version->is_number_integer()) {
    d.version = version->get<long long>();
  }
  OpenDocument& placed = docs_[uri] = std::move(d);
  if (!WithinLimits(placed)) return nullptr;
  Refresh(placed);
  return nullptr;
}

nlohmann::json Server::DidChange(const nlohmann::json& params) {
  OpenDocument& d = DocumentOf(params);
  const nlohmann::json& item = ObjectField(params, "textDocument");
  if (const nlohmann::json* version = OptionalField(item, "version"); version && version->is_number_integer()) {
    d.version = version->get<long long>();
  }
  const nlohmann::json* changes = OptionalField(params, "contentChanges");
  if (changes == nullptr || !changes->is_array()) throw RpcError{rpc::kInvalidParams, "\"contentChanges\" is missing"};
  for (const nlohmann::json& change : *changes) {
    std::string text = StringField(change, "text");
    if (const nlohmann::json* range = OptionalField(change, "range")) {
      d.doc.Replace(RangeOf(d, *range), text);
    } else {
      d.doc = Document(std::move(text));
    }
    if (d.doc.text().size() > kMaxMessageSize && !WithinLimits(d)) return nullptr;
  }
  if (!WithinLimits(d)) return nullptr;
  Refresh(d);
  return nullptr;
}

nlohmann::json Server::DidSave(const nlohmann::json& params) {
  std::string uri = StringField(ObjectField(params, "textDocument"), "uri");
  // Saving the list, or a listed file that is not open, changes what the
  // open documents compile with.
  if (IsListFile(UriToPath(uri))) {
    workspace_.Reload();
    RefreshAll();
    return nullptr;
  }
  auto it = docs_.find(uri);
  if (it == docs_.end()) return nullptr;
  Refresh(it->second);
  return nullptr;
}

nlohmann::json Server::DidClose(const nlohmann::json& params) {
  std::string uri = StringField(ObjectField(params, "textDocument"), "uri");
  auto it = docs_.find(uri);
  if (it == docs_.end()) return nullptr;
  bool listed = workspace_.Listed(it->second.path);
  docs_.erase(it);
  PublishEmpty(uri);
  // The others of its list now read its file instead of its text.
  if (listed) RefreshAll();
  return nullptr;
}

nlohmann::json Server::DidChangeWatchedFiles(const nlohmann::json&) {
  workspace_.Reload();
  RefreshAll();
  return nullptr;
}

std::vector<Input> Server::InputsOf(const OpenDocument& d) const {
  return workspace_.InputsFor(d.path, d.path.empty() ? d.uri : d.path);
}

// Compiles what d compiles with; changed (when set) stands with
// changedText instead of its own text (a fix being tried).
std::shared_ptr<const Compilation> Server::CompileFor(const OpenDocument& d, const OpenDocument* changed,
                                                      const std::string* changedText) const {
  TextOf textOf = [&](const Input& input) -> const std::string* {
    if (input.path.empty()) return changed == &d ? changedText : &d.doc.text();
    for (const auto& [uri, open] : docs_) {
      if (open.path == input.path) return &open == changed ? changedText : &open.doc.text();
    }
    return nullptr;
  };
  return std::make_shared<const Compilation>(Compile(InputsOf(d), textOf));
}

void Server::Refresh(const OpenDocument& changed) {
  if (IsListFile(changed.path)) return;  // not a profile
  // The list is read again each time (a small file): a changed list
  // changes what every open document compiles with.
  if (workspace_.Reload()) {
    RefreshAll();
    return;
  }
  std::shared_ptr<const Compilation> compilation = CompileFor(changed, nullptr, nullptr);
  std::string unopened;
  for (size_t i = 0; i < compilation->inputs.size(); ++i) {
    const Input& input = compilation->inputs[i];
    bool open = false;
    for (auto& [uri, d] : docs_) {
      bool same = input.path.empty() ? &d == &changed : d.path == input.path;
      if (!same || d.compilation == compilation) {
        open = open || same;
        continue;
      }
      open = true;
      d.compilation = compilation;
      d.input = static_cast<int>(i);
      Publish(d);
    }
    if (open) continue;
    for (const Message& m : compilation->messages) {
      if (m.input == static_cast<int>(i) && m.line == 0) unopened += m.text + "\n";
    }
  }
  // Messages about files that are not open reach the log once.
  if (!unopened.empty() && unopened != lastLogged_) {
    Notify("window/logMessage", {{"type", kMessageWarning}, {"message", unopened.substr(0, unopened.size() - 1)}});
  }
  lastLogged_ = unopened;
}

void Server::RefreshAll() {
  for (auto& [uri, d] : docs_) d.compilation.reset();
  for (auto& [uri, d] : docs_) {
    if (d.compilation == nullptr) Refresh(d);
  }
}

void Server::Publish(OpenDocument& d) {
  std::vector<std::string> uris;
  for (const Input& input : d.compilation->inputs) uris.push_back(input.path.empty() ? d.uri : PathToUri(input.path));
  std::vector<DiagnosticEntry> entries = DiagnosticsOf(*d.compilation, d.input, d.doc, uris);
  // Diagnostics the client already shows as they are are not sent again
  // (typing within a line mostly changes none).
  bool same = d.published && entries == d.diagnostics;
  d.diagnostics = std::move(entries);
  d.published = true;
  if (same) return;
  // The JSON of the last publish is changed into this one's and taken back
  // once it is sent: a change that moves every diagnostic (a line added
  // above them) builds and frees almost nothing.
  UpdateDiagnosticsJson(d.sent, d.diagnostics, d.doc, encoding_);
  nlohmann::json params(nlohmann::json::value_t::object);
  params["uri"] = d.uri;
  params["diagnostics"] = std::move(d.sent);
  params["version"] = d.version;
  nlohmann::json message = Notification("textDocument/publishDiagnostics", std::move(params));
  Send(message);
  d.sent = std::move(message["params"]["diagnostics"]);
}

void Server::PublishEmpty(const std::string& uri) {
  Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", nlohmann::json::array()}});
}

}  // namespace klsp
