// Not yet written: the handlers below that only return 0 report failure.
#include "handlers.h"

#include "compiler.h"
#include "sections.h"
#include "values.h"

int GlobalSwitch(Compiler&, const char*, uint32_t, const char*) { return 0; }
int ExtensionSwitch(Compiler&, const char*, uint32_t, const char*) { return 0; }
int ExtensionSwitch2(Compiler&, const char*, uint32_t, const char*) { return 0; }
int NumberSetting(Compiler&, const char*, uint32_t) { return 0; }
int CharacterSetting(Compiler&, const char*, uint32_t) { return 0; }
int CursorSetting(Compiler&, bool) { return 0; }
int ExtensionNumber(Compiler& c, uint32_t field, const char* description) {
  char* value = GetValue(c, description, Scope::kExtension);
  if (value == nullptr) return 0;
  SetExtensionField32(c, field, static_cast<uint32_t>(ReadDecimal(value)));
  return 1;
}

int UndoLimit(Compiler& c) { return ExtensionNumber(c, kExtUndoLimit, "undo limit"); }
int AutoBookmarks(Compiler&) { return 0; }
int Brackets(Compiler&) { return 0; }
void AddStringList(Compiler&, const char*) {}
uint32_t EnsureGlobalSettings(Compiler&) { return 0; }
