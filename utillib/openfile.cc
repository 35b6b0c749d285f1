// Code 4: open the file named on the current line, either by an include
// directive or as the file name under the cursor, searching the directories
// of the variables that the OpenFile paths name.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "k2utils.h"
#include "loaded_profile.h"
#include "services.h"

namespace {

const char* const kIncludeKeywords[] = {"#include", "!include", "rcinclude"};

// The editor takes these commands from fixed buffers: "K =" or "K " and a
// name in 80 bytes, "K " and a found path in 136.  A command that would not
// fit is never cut (that could name another file); it is not run.
constexpr size_t kCommandBuffer = 80;
constexpr size_t kFoundBuffer = 136;
// An OpenFile path entry of this length or more is skipped.
constexpr size_t kEntryLimit = 80;

bool IsNameChar(const EditorState* state, char c) {
  return (state->charClass[static_cast<unsigned char>(c)] & CHARCLASS_FILENAME) != 0;
}

void Run(UtilParams* p, std::string_view prefix, std::string_view text, size_t buffer) {
  if (prefix.size() + text.size() + 1 > buffer) return;
  std::string command(prefix);
  command += text;
  p->RunCommand(command.c_str(), 1);
}

// Where the name starts on the line (a copy of lineText in `line`).
const char* NameStart(UtilParams* p, char* line) {
  const EditorState* state = p->state;
  char* first = p->WordStart(line, -1);
  for (const char* keyword : kIncludeKeywords) {
    if (p->CompareWord(first, keyword, static_cast<int32_t>(std::strlen(keyword))) == 0) {
      const char* name = p->WordStart(first, 0);
      // Skip the opening quote or angle bracket; an unquoted name starts at once.
      if (*name == '"' || *name == '\'' || *name == '<') ++name;
      return name;
    }
  }
  const size_t length = std::strlen(line);
  const int32_t cursor = state->cursorColumn;
  if (cursor < 0 || static_cast<size_t>(cursor) > length) return first;
  for (int32_t i = cursor; i >= 0; --i) {
    if (line[i] != '\0' && !IsNameChar(state, line[i])) return line + i + 1;
  }
  return line;
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(separators, at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) parts.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// Runs "K path" for the first directory that holds the file; false when none does.
bool Search(UtilParams* p, const std::string& name) {
  const char* paths = LoadedProfile(p->state).Text(p->state->openFilePaths);
  if (paths == nullptr) return false;
  for (const std::string& variable : Split(paths, " ;")) {
    if (variable.size() >= kEntryLimit) continue;
    const char* value = p->GetEnv(variable.c_str());
    if (value == nullptr) continue;
    for (const std::string& directory : Split(value, ";")) {
      std::string candidate = directory;
      if (candidate.back() != '\\') candidate += '\\';
      candidate += name;
      if (2 + candidate.size() + 1 > kFoundBuffer) continue;
      if (p->QueryFile(candidate.c_str()) != -1) {
        Run(p, "K ", candidate, kFoundBuffer);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int32_t OpenFile(UtilParams* p) {
  const char* lineText = p->lineText != nullptr ? p->lineText : "";
  if (std::strlen(lineText) >= 3 && lineText[2] == ':') return 1;

  std::vector<char> line(lineText, lineText + std::strlen(lineText) + 1);
  const char* start = NameStart(p, line.data());
  const char* end = start;
  while (*end != '\0' && IsNameChar(p->state, *end)) ++end;
  const std::string name(start, end);

  if (name.size() >= 3 && name[1] == ':' && name[2] == '\\') {
    Run(p, "K ", name, kCommandBuffer);
    return 1;
  }
  // An empty name is not searched for: every candidate would be a directory.
  if (!name.empty() && Search(p, name)) return 1;
  Run(p, "K =", name, kCommandBuffer);
  return 1;
}
