#include "requests.h"
namespace klsp {
nlohmann::json Definition(const FeatureContext&, Pos) { return nullptr; }
nlohmann::json PrepareRename(const FeatureContext&, Pos) { return nullptr; }
nlohmann::json Rename(const FeatureContext&, Pos, const std::string&, std::string* error) { *error = "x"; return nullptr; }
}
