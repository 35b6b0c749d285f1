/*
 * Reads JSON-RPC messages one at a time, hands them to handler methods and writes the answers. Run
 * takes a frame, HandleBody parses it, HandleMessage checks its shape, and HandleRequest or
 * HandleNotification finds the handler in a table by name. The next frame is not read until the
 * handler has returned. What is accepted depends on state_: initialize must succeed before other
 * requests are served, and after shutdown only exit has an effect. Failed requests are answered
 * with an error, failed notifications are only logged.
 */
#include "server.h"

#include <cstring>
#include <exception>
#include <new>

#include "framing.h"
#include "k2version.h"
#include "params.h"
#include "rpc.h"
#include "uri.h"

namespace klsp {

// Every request the server answers and every notification it reads; all
// others get MethodNotFound (requests) or are dropped (notifications).
const Server::Method Server::kRequests[] = {
    {"initialize", &Server::Initialize},
    {"shutdown", &Server::Shutdown},
    {"textDocument/completion", &Server::Completion},
    {"textDocument/hover", &Server::Hover},
    {"textDocument/documentSymbol", &Server::DocumentSymbol},
    {"textDocument/foldingRange", &Server::FoldingRange},
    {"textDocument/definition", &Server::Definition},
    {"textDocument/prepareRename", &Server::PrepareRename},
    {"textDocument/rename", &Server::Rename},
    {"textDocument/documentColor", &Server::DocumentColor},
    {"textDocument/colorPresentation", &Server::ColorPresentation},
    {"textDocument/formatting", &Server::Formatting},
    {"textDocument/codeAction", &Server::CodeAction},
    {nullptr, nullptr},
};

// The rows share the request handlers' type, so these handlers return a JSON value too, which
// HandleNotification drops. The null row ends the table for Find and must stay last.
const Server::Method Server::kNotifications[] = {
    {"initialized", &Server::Initialized},
    {"exit", &Server::Exit},
    {"textDocument/didOpen", &Server::DidOpen},
    {"textDocument/didChange", &Server::DidChange},
    {"textDocument/didSave", &Server::DidSave},
    {"textDocument/didClose", &Server::DidClose},
    {"workspace/didChangeWatchedFiles", &Server::DidChangeWatchedFiles},
    {nullptr, nullptr},
};

namespace {

const Server::Method* Find(const Server::Method* table, const std::string& name) {
  for (const Server::Method* m = table; m->name != nullptr; ++m) {
    if (name == m->name) return m;
  }
  return nullptr;
}

}  // namespace

Server::Server(std::istream& in, std::ostream& out, std::ostream& log) : in_(in), out_(out), log_(log) {}

int Server::Run() {
  FrameReader reader(in_);
  // Exit only sets exited_, so the loop ends after that handler has returned and no further frame
  // is read.
  while (!exited_) {
    Frame frame = reader.Next();
    switch (frame.kind) {
      case Frame::Kind::kEnd:
        Log("the client closed the connection");
        return exitStatus();
      case Frame::Kind::kBadHeader:
        Log("bad message header: " + frame.error);
        // The body was not read, so no id is known and the answer carries a null one. The loop
        // then goes on with the next frame.
        Send(ErrorResponse(nullptr, rpc::kParseError, frame.error));
        break;
      case Frame::Kind::kTooLarge:
        Log(frame.error);
        Send(ErrorResponse(nullptr, rpc::kInvalidRequest, frame.error));
        break;
      case Frame::Kind::kMessage:
        // Here an error does not spoil the frame: the noise came before a message that was read
        // whole.
        if (!frame.error.empty()) Log("before a message: " + frame.error);
        HandleBody(frame.body);
        break;
    }
  }
  return exitStatus();
}

void Server::HandleBody(std::string_view body) {
  // The false turns exceptions off, so text that is not JSON gives a discarded value. A throw here
  // would leave Run, which catches nothing.
  nlohmann::json message = nlohmann::json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    Send(ErrorResponse(nullptr, rpc::kParseError, "the message is not JSON"));
    return;
  }
  HandleMessage(message);
}

void Server::HandleMessage(const nlohmann::json& message) {
  if (!message.is_object()) {
    Send(ErrorResponse(nullptr, rpc::kInvalidRequest, message.is_array() ? "batches are not supported"
                                                                           : "a message is a JSON object"));
    return;
  }
  auto id = message.find("id");
  bool hasId = id != message.end();
  // A null id, a fraction such as 1.5, a boolean, an array or an object is refused, and the answer
  // carries a null id in its place.
  if (hasId && !id->is_string() && !id->is_number_integer() && !id->is_number_unsigned()) {
    Send(ErrorResponse(nullptr, rpc::kInvalidRequest, "the id is neither a number nor a string"));
    return;
  }
  auto method = message.find("method");
  auto version = message.find("jsonrpc");
  if (version == message.end() || *version != "2.0" || (method != message.end() && !method->is_string())) {
    if (hasId) Send(ErrorResponse(*id, rpc::kInvalidRequest, "not a JSON-RPC 2.0 request"));
    else Log("dropped a message that is not JSON-RPC 2.0");
    return;
  }
  if (method == message.end()) {
    if (!hasId) Log("dropped a message without a method");
    return;  // a response: the server sends no requests, so none is awaited
  }
  auto params = message.find("params");
  // Absent params read as an empty object, so a handler that needs a field reports that field as
  // missing. One arm is a temporary, so p is bound to a copy that lives to the end of this
  // function.
  const nlohmann::json& p = params == message.end() ? nlohmann::json::object() : *params;
  if (hasId) {
    HandleRequest(*id, method->get<std::string>(), p);
  } else {
    HandleNotification(method->get<std::string>(), p);
  }
}

void Server::HandleRequest(const nlohmann::json& id, const std::string& method, const nlohmann::json& params) {
  const Method* m = Find(kRequests, method);
  // The state is tested before the name: an unknown request sent before initialize gets
  // ServerNotInitialized, not MethodNotFound. A second initialize while running passes here and is
  // refused by its handler.
  if (state_ == State::kUninitialized && method != "initialize") {
    Send(ErrorResponse(id, rpc::kServerNotInitialized, "the server is not initialized: send initialize first"));
    return;
  }
  if (state_ == State::kShutDown) {
    Send(ErrorResponse(id, rpc::kInvalidRequest, "the server is shut down: only exit is accepted"));
    return;
  }
  if (m == nullptr) {
    Send(ErrorResponse(id, rpc::kMethodNotFound, "unknown method " + method));
    return;
  }
  // RpcError does not derive from std::exception and needs its own clause. The JSON and bad_alloc
  // clauses must stand before std::exception, their base, which would otherwise take them.
  try {
    Send(Response(id, (this->*m->handler)(params)));
  } catch (const RpcError& e) {
    Send(ErrorResponse(id, e.code, e.message));
  } catch (const nlohmann::json::exception& e) {
    Send(ErrorResponse(id, rpc::kInvalidParams, std::string("invalid parameters: ") + e.what()));
  } catch (const std::bad_alloc&) {
    Send(ErrorResponse(id, rpc::kInternalError, "out of memory"));
  } catch (const std::exception& e) {
    Send(ErrorResponse(id, rpc::kInternalError, e.what()));
  }
}

void Server::HandleNotification(const std::string& method, const nlohmann::json& params) {
  const Method* m = Find(kNotifications, method);
  if (m == nullptr) {
    // The protocol lets a server ignore names that start with "$/", such as $/cancelRequest, so
    // they are dropped without a log line.
    if (method.rfind("$/", 0) != 0) Log("ignored the notification " + method);
    return;
  }
  // Before initialize only exit counts; after shutdown too.
  if (method != "exit" && state_ != State::kRunning) {
    Log("ignored " + method + (state_ == State::kShutDown ? " after shutdown" : " before initialize"));
    return;
  }
  try {
    (this->*m->handler)(params);
  } catch (const RpcError& e) {
    // A notification has no id to answer to, so its failures can go only to the log.
    Log(method + ": " + e.message);
  } catch (const nlohmann::json::exception& e) {
    Log(method + ": invalid parameters: " + e.what());
  } catch (const std::bad_alloc&) {
    Log(method + ": out of memory");
  } catch (const std::exception& e) {
    Log(method + ": " + e.what());
  }
}

void Server::Send(const nlohmann::json& message) {
  // The replace handler writes U+FFFD for bytes that are not UTF-8, where the default would throw.
  // HandleRequest also sends from its catch clauses, and Run sends with nothing around it to
  // catch. The text is complete before WriteFrame starts, so the length in the header is that of
  // the final bytes.
  WriteFrame(out_, message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Server::Log(const std::string& line) { log_ << "kprofile-lsp: " << line << '\n' << std::flush; }

void Server::Notify(const std::string& method, nlohmann::json params) { Send(Notification(method, std::move(params))); }

// Reads encoding_, so Initialize must choose it first. In the protocol, change 2 asks for
// incremental edits. A provider announced here needs its handler in kRequests.
nlohmann::json Server::Capabilities() const {
  return {
      {"positionEncoding", encoding_ == Encoding::kUtf8 ? "utf-8" : "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
      {"completionProvider", {{"triggerCharacters", {"="}}, {"resolveProvider", false}}},
      {"hoverProvider", true},
      {"documentSymbolProvider", true},
      {"foldingRangeProvider", true},
      {"definitionProvider", true},
      {"renameProvider", {{"prepareProvider", true}}},
      {"colorProvider", true},
      {"documentFormattingProvider", true},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
  };
}

// The checks that throw RpcError come before state_ is set, so a refused initialize leaves the
// server uninitialized and the client can send it again.
nlohmann::json Server::Initialize(const nlohmann::json& params) {
  if (state_ != State::kUninitialized) throw RpcError{rpc::kInvalidRequest, "initialize was already received"};
  if (!params.is_object()) throw RpcError{rpc::kInvalidParams, "the parameters of initialize are not an object"};
  // Set anew, so that an earlier refused attempt leaves no choice behind. UTF-16 is the protocol's
  // default; "utf-8" wins wherever it stands, so ["utf-16", "utf-8"] gives UTF-8.
  encoding_ = Encoding::kUtf16;
  const nlohmann::json* capabilities = OptionalField(params, "capabilities");
  const nlohmann::json* general = capabilities ? OptionalField(*capabilities, "general") : nullptr;
  const nlohmann::json* encodings = general ? OptionalField(*general, "positionEncodings") : nullptr;
  if (encodings != nullptr && encodings->is_array()) {
    for (const nlohmann::json& e : *encodings) {
      if (e == "utf-8") encoding_ = Encoding::kUtf8;
    }
  }
  std::string root;
  const nlohmann::json* folders = OptionalField(params, "workspaceFolders");
  const nlohmann::json* rootUri = OptionalField(params, "rootUri");
  const nlohmann::json* rootPath = OptionalField(params, "rootPath");
  // The first usable source wins: the first workspace folder, then rootUri, then an absolute
  // rootPath. With no folders, a null rootUri and the rootPath "src", root stays empty. The tests
  // for an empty array and for "uri" must come before the indexing, which is undefined on a const
  // JSON value when the element is absent.
  if (folders != nullptr && folders->is_array() && !folders->empty() && (*folders)[0].is_object() &&
      (*folders)[0].contains("uri") && (*folders)[0]["uri"].is_string()) {
    root = UriToPath((*folders)[0]["uri"].get<std::string>());
  } else if (rootUri != nullptr && rootUri->is_string()) {
    root = UriToPath(rootUri->get<std::string>());
  } else if (rootPath != nullptr && rootPath->is_string() && !rootPath->get<std::string>().empty() &&
             rootPath->get<std::string>()[0] == '/') {
    root = rootPath->get<std::string>();
  }
  std::vector<std::string> files;
  const nlohmann::json* options = OptionalField(params, "initializationOptions");
  const nlohmann::json* listed = options ? OptionalField(*options, "files") : nullptr;
  if (listed != nullptr) {
    if (!listed->is_array()) throw RpcError{rpc::kInvalidParams, "initializationOptions.files is not an array"};
    for (const nlohmann::json& f : *listed) {
      if (!f.is_string()) throw RpcError{rpc::kInvalidParams, "initializationOptions.files holds a non-string"};
      files.push_back(f.get<std::string>());
    }
  }
  // A null pointer says that the client gave no list, an empty vector that it gave an empty one.
  // The vector is local, so the pointer is good only until this method returns.
  workspace_.Configure(root, listed != nullptr ? &files : nullptr);
  state_ = State::kRunning;
  return {{"capabilities", Capabilities()}, {"serverInfo", {{"name", "kprofile-lsp"}, {"version", K2_VERSION_TEXT}}}};
}

// There is nothing to do, but its row in the table keeps the notification from being logged as
// ignored.
nlohmann::json Server::Initialized(const nlohmann::json&) { return nullptr; }

nlohmann::json Server::Shutdown(const nlohmann::json&) {
  // From here on HandleRequest answers requests with InvalidRequest, and HandleNotification lets
  // only exit through.
  state_ = State::kShutDown;
  return nullptr;
}

nlohmann::json Server::Exit(const nlohmann::json&) {
  exited_ = true;
  return nullptr;
}

}  // namespace klsp
