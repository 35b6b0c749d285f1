// JSON-RPC 2.0 as the language server protocol uses it: the error codes
// and the three kinds of message the server sends.
#ifndef LSP_RPC_H_
#define LSP_RPC_H_

#include <string>

#include <nlohmann/json.hpp>

namespace klsp {

namespace rpc {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
inline constexpr int kRequestFailed = -32803;
}  // namespace rpc

// A request that cannot be answered as asked: the handler throws it, the
// dispatcher answers with the error.
struct RpcError {
  int code;
  std::string message;
};

nlohmann::json Response(const nlohmann::json& id, nlohmann::json result);
nlohmann::json ErrorResponse(const nlohmann::json& id, int code, const std::string& message);
nlohmann::json Notification(const std::string& method, nlohmann::json params);

}  // namespace klsp

#endif  // LSP_RPC_H_
