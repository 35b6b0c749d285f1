/*
 * Builds the JSON-RPC messages the server sends, as JSON values; nothing is written out here.
 */
#include "rpc.h"

namespace klsp {

// A null result still yields a "result" member, which the protocol requires of a successful
// answer.
nlohmann::json Response(const nlohmann::json& id, nlohmann::json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

nlohmann::json ErrorResponse(const nlohmann::json& id, int code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

nlohmann::json Notification(const std::string& method, nlohmann::json params) {
  nlohmann::json message(nlohmann::json::value_t::object);
  message["jsonrpc"] = "2.0";
  message["method"] = method;
  message["params"] = std::move(params);
  return message;
}

}  // namespace klsp
