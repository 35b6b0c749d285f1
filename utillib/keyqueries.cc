// Key queries for the editor's command language (codes 10 to 13): the code
// of a key name, the name of a key code, and the command a key runs.
#include <cstdio>
#include <cstring>

#include "decimal.h"
#include "k2utils.h"
#include "keys.h"
#include "loaded_profile.h"
#include "services.h"

static_assert(KEY_CODE_LIMIT == kKeyCodeLimit, "the key table covers every key code");

namespace {

// The answer "KEYIN c" for a key that types a character; it stays valid until
// the next key command query.
char g_keyinText[8];

constexpr int32_t kNoCommand = -6;

uint32_t KeyCodeArgument(const UtilParams* p) { return ReadDecimal(p->argument) & 0xFFFFu; }

int32_t CommandOfCode(UtilParams* p, uint32_t code) {
  EditorState* state = p->state;
  if (const FileRecord* file = p->currentFile) {
    for (const FileKey& key : file->fileKeys) {
      if (key.keyCode == 0) break;
      if (key.keyCode == code) {
        state->resultText = key.command;
        return 1;
      }
    }
  }
  if (code < KEY_CODE_LIMIT) {
    const KeyDefinition& k = p->keyDefinitions[code];
    if (k.kind == KEYKIND_PROFILE_COMMAND) {
      // The command text, when it ends inside the loaded profile.
      if (const char* text = LoadedProfile(state).TextAt(k.value)) {
        state->resultText = text;
        return 1;
      }
    }
    if (k.keyFlags & KEYFLAG_TYPES_CHAR) {
      std::snprintf(g_keyinText, sizeof g_keyinText, "KEYIN %c", static_cast<char>(k.value));
      state->resultText = g_keyinText;
      return 1;
    }
  }
  state->resultText = KeyCodeToText(code, 0);
  if (state->resultText == nullptr) p->result = kNoCommand;
  return 1;
}

}  // namespace

int32_t KeyCodeOfName(UtilParams* p) {
  p->result = static_cast<int32_t>(KeyNameToCode(p->argument != nullptr ? p->argument : ""));
  return 1;
}

int32_t KeyNameOfCode(UtilParams* p) {
  p->state->resultText = KeyCodeToText(KeyCodeArgument(p), 1);
  return p->state->resultText != nullptr ? 1 : 0;
}

int32_t KeyCommandOfCode(UtilParams* p) { return CommandOfCode(p, KeyCodeArgument(p)); }

int32_t KeyCommandByName(UtilParams* p) {
  uint32_t code = KeyNameToCode(p->argument != nullptr ? p->argument : "");
  if (code == 0) {
    p->result = kNoCommand;
    return 1;
  }
  return CommandOfCode(p, code);
}
