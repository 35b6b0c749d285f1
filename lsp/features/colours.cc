#include "requests.h"
namespace klsp {
nlohmann::json DocumentColors(const FeatureContext&) { return nlohmann::json::array(); }
nlohmann::json ColorPresentations(const FeatureContext&, Span, double, double, double) { return nlohmann::json::array(); }
}
