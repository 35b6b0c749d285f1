#include "requests.h"
namespace klsp {
nlohmann::json DocumentSymbols(const FeatureContext&) { return nlohmann::json::array(); }
nlohmann::json FoldingRanges(const FeatureContext&) { return nlohmann::json::array(); }
}
