// UtilEntry: the library's only export.  It hands the block to the operation
// of its function code; every code without an operation is a version check.
// No exception gets past it.
#include <cstdio>
#include <cstring>

#include "k2utils.h"
#include "services.h"

// The module description, kept readable in the binary.
[[gnu::used]] static const char kModuleDescription[] = "R2 Idazuv Utility Functions";

int32_t VersionCheck(UtilParams* p) {
  const char* version = p->version != nullptr ? p->version : "";
  if (std::strcmp(version, LIBRARY_VERSION) == 0) return 1;
  // The name field is 256 bytes and may fill it; the buffer holds the whole
  // message for any name, so nothing is cut or written past its end.
  char message[sizeof p->name + 64];
  std::snprintf(message, sizeof message, "%.*s has incorrect version number %s",
                static_cast<int>(strnlen(p->name, sizeof p->name)), p->name, LIBRARY_VERSION);
  p->ShowMessage(message);
  return 0;
}

namespace {

int32_t Dispatch(UtilParams* p) {
  switch (p->functionCode) {
    case UTIL_REINDENT: return Reindent(p);
    case UTIL_FUNCTION_VIEW: return FunctionView(p);
    case UTIL_DIAGNOSTICS: return Diagnostics(p);
    case UTIL_OPEN_FILE: return OpenFile(p);
    case UTIL_MACRO: return MacroWriterService(p);
    case UTIL_KEY_COMMAND_BY_NAME: return KeyCommandByName(p);
    case UTIL_KEY_NAME: return KeyNameOfCode(p);
    case UTIL_KEY_CODE: return KeyCodeOfName(p);
    case UTIL_KEY_COMMAND: return KeyCommandOfCode(p);
    case UTIL_MENU_OPEN: return MenuOpen(p);
    case UTIL_MENU_KEY: return MenuKey(p);
    case UTIL_CLIPBOARD: return Clipboard(p);
    default: return VersionCheck(p);
  }
}

// The answer to a call whose operation ended with an exception (memory ran
// out, say): the one the editor already takes for "not done" from that code.
// Codes 11 and 14 and the version check return 0; the others always return
// 1, and those that answer in `result` or `resultText` get their own
// "nothing found" or "not placed" answer there.
int32_t Failed(UtilParams* p) noexcept {
  switch (p->functionCode) {
    case UTIL_KEY_NAME:
      if (p->state != nullptr) p->state->resultText = nullptr;
      return 0;
    case UTIL_KEY_COMMAND_BY_NAME:
    case UTIL_KEY_COMMAND:
      if (p->state != nullptr) p->state->resultText = nullptr;
      p->result = -6;  // no command
      return 1;
    case UTIL_KEY_CODE:
      p->result = 0;  // no such key
      return 1;
    case UTIL_MENU_OPEN:
      if (p->currentFile != nullptr) p->currentFile->stateFlags &= ~FILE_MENU_MODE;
      return 0;
    case UTIL_CLIPBOARD:
      p->result = 19;  // clipboard unchanged
      return 1;
    case UTIL_REINDENT:
    case UTIL_FUNCTION_VIEW:
    case UTIL_DIAGNOSTICS:
    case UTIL_OPEN_FILE:
    case UTIL_MACRO:
    case UTIL_MENU_KEY:
      return 1;
    default:
      return 0;  // the versions could not be compared
  }
}

}  // namespace

// The editor is no C++ program: an exception must end here.
extern "C" K2UTILS_API int32_t UtilEntry(UtilParams* p) {
  if (p == nullptr) return 0;
  try {
    return Dispatch(p);
  } catch (...) {
    return Failed(p);
  }
}
