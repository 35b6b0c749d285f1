// The language server: reads framed JSON-RPC messages from one stream,
// answers on another, logs to a third.  One Server is one session:
// initialize, any number of requests and notifications, shutdown, exit.
// Every input is answered or dropped with a log line; none ends the
// session but exit and the end of input.
#ifndef LSP_SERVER_H_
#define LSP_SERVER_H_

#include <cstddef>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "compilation.h"
#include "diagnostics.h"
#include "document.h"
#include "workspace.h"

namespace klsp {

struct FeatureContext;

// The most text the open documents may hold together (256 MiB); one
// document may hold up to a message's size (kMaxMessageSize).  A change
// past either limit closes the document on the server's side (the client
// is told with window/showMessage).
inline constexpr size_t kMaxOpenText = size_t{256} << 20;

class Server {
 public:
  Server(std::istream& in, std::ostream& out, std::ostream& log);

  // Reads and handles messages until exit or the end of input; returns the
  // exit status: 0 after shutdown and exit, 1 for an exit or an end of
  // input without shutdown.
  int Run();

  // One message body as read from the stream (for tests and the fuzzer).
  void HandleBody(std::string_view body);
  bool exited() const { return exited_; }

  // A row of the dispatch tables: a method's name and its handler.
  using Handler = nlohmann::json (Server::*)(const nlohmann::json& params);
  struct Method {
    const char* name;
    Handler handler;
  };
  int exitStatus() const { return state_ == State::kShutDown ? 0 : 1; }

 private:
  enum class State { kUninitialized, kRunning, kShutDown };

  struct OpenDocument {
    std::string uri;
    std::string path;  // empty for a URI that names no file
    Document doc;
    long long version = 0;
    // The last compilation the document took part in, its index among
    // that compilation's inputs, and the diagnostics published from it.
    std::shared_ptr<const Compilation> compilation;
    int input = -1;
    std::vector<DiagnosticEntry> diagnostics;
    bool published = false;  // diagnostics is what the client was last sent
    // Their JSON as last sent, kept to be changed in place by the next publish.
    nlohmann::json sent;
  };

  static const Method kRequests[];
  static const Method kNotifications[];

  void HandleMessage(const nlohmann::json& message);
  void HandleRequest(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
  void HandleNotification(const std::string& method, const nlohmann::json& params);
  void Send(const nlohmann::json& message);
  void Log(const std::string& line);
  void Notify(const std::string& method, nlohmann::json params);

  // Lifecycle (server.cc).
  nlohmann::json Initialize(const nlohmann::json& params);
  nlohmann::json Initialized(const nlohmann::json& params);
  nlohmann::json Shutdown(const nlohmann::json& params);
  nlohmann::json Exit(const nlohmann::json& params);
  nlohmann::json Capabilities() const;

  // Documents and diagnostics (server_documents.cc).
  nlohmann::json DidOpen(const nlohmann::json& params);
  nlohmann::json DidChange(const nlohmann::json& params);
  nlohmann::json DidSave(const nlohmann::json& params);
  nlohmann::json DidClose(const nlohmann::json& params);
  nlohmann::json DidChangeWatchedFiles(const nlohmann::json& params);
  OpenDocument& DocumentOf(const nlohmann::json& params);
  bool WithinLimits(OpenDocument& d);
  std::vector<Input> InputsOf(const OpenDocument& d) const;
  std::shared_ptr<const Compilation> CompileFor(const OpenDocument& d, const OpenDocument* changed,
                                                const std::string* changedText) const;
  void Refresh(const OpenDocument& d);
  void RefreshAll();
  void Publish(OpenDocument& d);
  void PublishEmpty(const std::string& uri);
  bool IsListFile(const std::string& path) const;

  // Requests about a document (server_requests.cc).
  nlohmann::json Completion(const nlohmann::json& params);
  nlohmann::json Hover(const nlohmann::json& params);
  nlohmann::json DocumentSymbol(const nlohmann::json& params);
  nlohmann::json FoldingRange(const nlohmann::json& params);
  nlohmann::json Definition(const nlohmann::json& params);
  nlohmann::json PrepareRename(const nlohmann::json& params);
  nlohmann::json Rename(const nlohmann::json& params);
  nlohmann::json DocumentColor(const nlohmann::json& params);
  nlohmann::json ColorPresentation(const nlohmann::json& params);
  nlohmann::json Formatting(const nlohmann::json& params);
  nlohmann::json CodeAction(const nlohmann::json& params);
  FeatureContext Context(const OpenDocument& d) const;
  Pos PositionOf(const OpenDocument& d, const nlohmann::json& position) const;
  Span RangeOf(const OpenDocument& d, const nlohmann::json& range) const;

  std::istream& in_;
  std::ostream& out_;
  std::ostream& log_;
  State state_ = State::kUninitialized;
  bool exited_ = false;
  Encoding encoding_ = Encoding::kUtf16;
  Workspace workspace_;
  std::map<std::string, OpenDocument> docs_;  // by URI
  std::string lastLogged_;  // the messages about unopened files last logged
};

}  // namespace klsp

#endif  // LSP_SERVER_H_
