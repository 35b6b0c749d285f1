/*
 * Checks that a JSON field is there and has the right type before handing it out. The accessors
 * for required fields go through Field, which reports absence, and then test the type themselves;
 * OptionalField throws nothing of its own and returns nullptr instead.
 */
#include "params.h"

#include <cstdint>

#include "rpc.h"

namespace klsp {

namespace {

// Never returns, which is why UnsignedField may end with a call to it.
[[noreturn]] void Invalid(const char* name, const char* what) {
  throw RpcError{rpc::kInvalidParams, std::string("\"") + name + "\" " + what};
}

// A null counts as missing. The reference points into object, so it is good only while object
// lives unchanged.
const nlohmann::json& Field(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) Invalid(name, "is missing: the parameters are not an object");
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) Invalid(name, "is missing");
  return *it;
}

}  // namespace

const nlohmann::json* OptionalField(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

const nlohmann::json& ObjectField(const nlohmann::json& object, const char* name) {
  const nlohmann::json& field = Field(object, name);
  if (!field.is_object()) Invalid(name, "is not an object");
  return field;
}

std::string StringField(const nlohmann::json& object, const char* name) {
  const nlohmann::json& field = Field(object, name);
  if (!field.is_string()) Invalid(name, "is not a string");
  return field.get<std::string>();
}

size_t UnsignedField(const nlohmann::json& object, const char* name) {
  const nlohmann::json& field = Field(object, name);
  // The parser stores integers from 0 up as unsigned; the signed branch below takes values such as
  // an int 3 set by code. 2.0 is a float and is refused, as is -1.
  if (field.is_number_unsigned()) {
    uint64_t value = field.get<uint64_t>();
    return value > SIZE_MAX ? SIZE_MAX : static_cast<size_t>(value);
  }
  if (field.is_number_integer() && field.get<int64_t>() >= 0) return static_cast<size_t>(field.get<int64_t>());
  Invalid(name, "is not a number from 0 up");
}

double NumberField(const nlohmann::json& object, const char* name) {
  const nlohmann::json& field = Field(object, name);
  if (!field.is_number()) Invalid(name, "is not a number");
  return field.get<double>();
}

}  // namespace klsp
