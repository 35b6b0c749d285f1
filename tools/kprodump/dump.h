// Text views of a compiled profile: every record in file order, and the
// settings one extension gets.
#ifndef TOOLS_KPRODUMP_DUMP_H_
#define TOOLS_KPRODUMP_DUMP_H_

#include <string>
#include <string_view>

#include "profile.h"
#include "settings.h"

namespace kprodump {

// A text in double quotes; bytes outside printable ASCII, the quote and the
// backslash are written as escapes (\xHH, \", \\).
std::string Quote(std::string_view text);

// Every record of the walked part of the profile, in file order.
std::string DumpRecords(const kpro::Profile& profile);

// The settings of the extension named `name` (compared after upper-casing).
// False, with nothing written, when the file has no such name.
bool DumpExtension(const kpro::Profile& profile, std::string_view name, std::string* out);

// The key map in effect, one line per key that has a binding: its name, the
// command as the editor runs it, and where the binding comes from (default,
// global, the extension, a base extension).  Without an extension the
// global map.  False, with nothing written, when there is no such extension.
bool DumpKeys(const kpro::Profile& profile, const char* extension, std::string* out);

// The settings of the extension record `record` as DumpExtension shows
// them, without its heading.  The complete form adds what the editor
// reads and that view leaves out: the field-marker analysis of expansion
// keywords, a pattern length or text length that is not the text's own, the
// identification flags no setting shows, and menu kinds other than the
// compiler's; and it shows the keys as the editor ends up with them: each
// once, by key name, with the last command the chain gives it.
void ExtensionSettings(const kpro::Profile& profile, const kpro::Record& record, bool complete, Blocks* out);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_DUMP_H_
