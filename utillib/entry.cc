// UtilEntry: the library's only export.  It hands the block to the operation
// of its function code; every code without an operation is a version check.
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

extern "C" K2UTILS_API int32_t UtilEntry(UtilParams* p) {
  if (p == nullptr) return 0;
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
