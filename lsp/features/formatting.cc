#include "requests.h"
namespace klsp {
nlohmann::json Formatting(const FeatureContext&) { return nlohmann::json::array(); }
}
