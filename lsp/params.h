// Reading a request's parameters: each accessor throws RpcError
// (InvalidParams) naming the field that is missing or of the wrong type.
#ifndef LSP_PARAMS_H_
#define LSP_PARAMS_H_

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace klsp {

const nlohmann::json& ObjectField(const nlohmann::json& object, const char* name);
std::string StringField(const nlohmann::json& object, const char* name);
// A number from 0 up; one larger than a size_t holds reads as the largest.
size_t UnsignedField(const nlohmann::json& object, const char* name);
double NumberField(const nlohmann::json& object, const char* name);
// The field when it is there and not null, else nullptr.
const nlohmann::json* OptionalField(const nlohmann::json& object, const char* name);

}  // namespace klsp

#endif  // LSP_PARAMS_H_
