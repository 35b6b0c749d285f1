// The effective views compared setting by setting: each scope's blocks read
// as settings (settings.h), matched by scope and name.
#include "diff.h"

#include <map>

namespace kprodump {

namespace {

// Key and label of the part that is not an extension; DiffEffective compares scope names against
// it to skip the checks on headings, which the global part lacks.
constexpr char kGlobal[] = "global";
constexpr char kNone[] = "(none)";

// The map finds a value by name but sorts its keys, so order keeps the names as they first
// appeared.
struct Settings {
  std::vector<std::string> order;
  std::map<std::string, std::string> values;

  // A repeated name joins its values: "1" then "2" gives "1; 2". Repeats in another order
  // therefore count as a difference.
  void Set(const std::string& name, const std::string& value) {
    auto [it, added] = values.emplace(name, value);
    if (added) {
      order.push_back(name);
    } else {
      it->second += "; " + value;  // a name the file gives twice
    }
  }
};

// The settings of a view by scope; a name the name table holds twice is
// one scope.
struct Indexed {
  std::vector<std::string> scopes;
  std::map<std::string, Settings> settings;
  std::map<std::string, std::string> headings;  // extension: "pattern flag N"
};

// Lists the global scope even for a view without one. When an extension name comes twice, its
// settings are merged under one scope and the later pattern flag stays.
Indexed Index(const EffectiveView& view) {
  Indexed v;
  v.scopes.push_back(kGlobal);
  for (const Scope& s : view.scopes) {
    if (s.extension) {
      // Tested before the heading is stored below, since the heading is what marks a name as
      // already listed.
      if (!v.headings.count(s.name)) v.scopes.push_back(s.name);
      v.headings[s.name] = "pattern flag " + std::to_string(s.patternFlag);
    }
    Settings& settings = v.settings[s.extension ? s.name : kGlobal];
    for (const auto& [name, value] : SettingsOf(s.blocks)) settings.Set(name, value);
  }
  return v;
}

std::string Value(const Settings& s, const std::string& name) {
  auto it = s.values.find(name);
  return it != s.values.end() ? it->second : kNone;
}

}  // namespace

std::vector<std::string> DiffEffective(const EffectiveView& a, const EffectiveView& b) {
  Indexed va = Index(a), vb = Index(b);
  std::vector<std::string> scopes = va.scopes;
  for (const std::string& s : vb.scopes)
    if (!va.headings.count(s) && s != kGlobal) scopes.push_back(s);
  std::vector<std::string> out;
  for (const std::string& scope : scopes) {
    std::string head = "[" + scope + "] ";
    bool inA = va.headings.count(scope) > 0, inB = vb.headings.count(scope) > 0;
    // Without this continue, an extension found on one side would add a line for every setting it
    // has.
    if (scope != kGlobal && (!inA || !inB)) {
      out.push_back(head + "extension: " + (inA ? va.headings[scope] : kNone) + " -> " +
                    (inB ? vb.headings[scope] : kNone));
      continue;
    }
    // 13 is the length of "pattern flag ", so "pattern flag 2" is cut to "2".
    if (scope != kGlobal && va.headings[scope] != vb.headings[scope])
      out.push_back(head + "pattern flag: " + va.headings[scope].substr(13) + " -> " + vb.headings[scope].substr(13));
    Settings& sa = va.settings[scope];
    Settings& sb = vb.settings[scope];
    std::vector<std::string> names = sa.order;
    // Appends the names found in the second view alone; the loop below then meets every name once.
    for (const std::string& n : sb.order)
      if (!sa.values.count(n)) names.push_back(n);
    for (const std::string& n : names) {
      std::string from = Value(sa, n), to = Value(sb, n);
      if (from != to) out.push_back(head + n + ": " + from + " -> " + to);
    }
  }
  return out;
}

}  // namespace kprodump
