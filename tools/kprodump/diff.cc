// The effective view read back as settings: a line "name: value" is one
// setting; a heading "name:" is followed by its indented lines, which are
// one setting each in the groups whose lines name what they set
// ("  INSERT = ON", "  KEY F1 = ..."), and one setting together in the
// lists (menus, style words, expansions, ...).
#include "diff.h"

#include <map>
#include <string_view>

namespace kprodump {

namespace {

constexpr char kGlobal[] = "global";
constexpr char kNone[] = "(none)";

struct Settings {
  std::vector<std::string> order;
  std::map<std::string, std::string> values;

  void Set(const std::string& name, const std::string& value) {
    auto [it, added] = values.emplace(name, value);
    if (added) {
      order.push_back(name);
    } else {
      it->second += "; " + value;  // a key the chain binds twice
    }
  }
};

struct View {
  std::vector<std::string> scopes{kGlobal};
  std::map<std::string, Settings> settings;
  std::map<std::string, std::string> headings;  // extension: its pattern flag
};

// How the lines of a group name their settings: the prefix before the
// line's own name, and what separates that name from the value.
struct Keyed {
  bool global;
  const char* group;
  const char* prefix;
  const char* separator;
};
constexpr Keyed kKeyedGroups[] = {
    {true, "global switches", "", " = "}, {true, "global settings", "", " = "},
    {true, "colours", "COLOUR ", " = "},  {true, "X colours", "X-COLOUR ", " = "},
    {true, "strings", "STRING ", " = "},  {true, "synonyms", "SYNONYM ", " = "},
    {true, "global keys", "KEY ", " = "}, {true, "disks", "DISK ", ": "},
    {false, "switches", "", " = "},       {false, "strings", "", " = "},
    {false, "keys", "KEY ", " = "},
};

const Keyed* KeyedGroup(bool global, std::string_view group) {
  for (const Keyed& k : kKeyedGroups)
    if (k.global == global && group == k.group) return &k;
  return nullptr;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

View Read(const std::string& text) {
  View v;
  std::string scope = kGlobal;
  std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == ' ') continue;  // lines of a group are read with its heading
    if (line.rfind("extension ", 0) == 0 && line.back() == ')') {
      size_t flag = line.rfind(" (pattern flag ");
      if (flag != std::string::npos) {
        scope = line.substr(10, flag - 10);
        if (!v.headings.count(scope)) v.scopes.push_back(scope);
        v.headings[scope] = "pattern flag " + line.substr(flag + 15, line.size() - flag - 16);
        continue;
      }
    }
    Settings& s = v.settings[scope];
    size_t colon = line.find(": ");
    if (colon != std::string::npos) {
      s.Set(line.substr(0, colon), line.substr(colon + 2));
      continue;
    }
    if (line.back() != ':') {
      s.Set(line, "");
      continue;
    }
    std::string group = line.substr(0, line.size() - 1);
    const Keyed* keyed = KeyedGroup(scope == kGlobal, group);
    std::string list;
    for (; i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0; ++i) {
      std::string item = lines[i + 1].substr(2);
      if (item == kNone) continue;
      if (keyed != nullptr) {
        size_t sep = item.find(keyed->separator);
        if (sep != std::string::npos) {
          s.Set(keyed->prefix + item.substr(0, sep), item.substr(sep + std::string_view(keyed->separator).size()));
          continue;
        }
      }
      bool nested = item[0] == ' ';
      list += (list.empty() ? "" : nested ? " " : "; ") + item.substr(item.find_first_not_of(' '));
    }
    if (keyed == nullptr) s.Set(group, list.empty() ? kNone : list);
  }
  return v;
}

}  // namespace

std::vector<std::string> DiffEffective(const std::string& a, const std::string& b) {
  View va = Read(a), vb = Read(b);
  std::vector<std::string> scopes = va.scopes;
  for (const std::string& s : vb.scopes)
    if (!va.headings.count(s) && s != kGlobal) scopes.push_back(s);
  std::vector<std::string> out;
  for (const std::string& scope : scopes) {
    std::string head = "[" + scope + "] ";
    if (scope != kGlobal && (!va.headings.count(scope) || !vb.headings.count(scope))) {
      out.push_back(head + "extension: " + (va.headings.count(scope) ? va.headings[scope] : kNone) + " -> " +
                    (vb.headings.count(scope) ? vb.headings[scope] : kNone));
      continue;
    }
    if (scope != kGlobal && va.headings[scope] != vb.headings[scope])
      out.push_back(head + "pattern flag: " + va.headings[scope].substr(13) + " -> " + vb.headings[scope].substr(13));
    Settings& sa = va.settings[scope];
    Settings& sb = vb.settings[scope];
    std::vector<std::string> names = sa.order;
    for (const std::string& n : sb.order)
      if (!sa.values.count(n)) names.push_back(n);
    for (const std::string& n : names) {
      auto ia = sa.values.find(n), ib = sb.values.find(n);
      std::string va1 = ia != sa.values.end() ? ia->second : kNone;
      std::string vb1 = ib != sb.values.end() ? ib->second : kNone;
      if (va1 != vb1) out.push_back(head + n + ": " + va1 + " -> " + vb1);
    }
  }
  return out;
}

}  // namespace kprodump
