// The colour scheme of a compiled profile: every screen area in its colours,
// and the menu bar as the library's menu bar code draws it when it opens.
#ifndef TOOLS_KPRODUMP_COLOURS_H_
#define TOOLS_KPRODUMP_COLOURS_H_

#include <string>
#include <string_view>

#include "profile.h"

namespace kprodump {

// The screen's width in columns, as the menu bar paints its row.
inline constexpr int kScreenColumns = 80;

// The text-mode attribute (background in the high four bits, foreground in
// the low four, 255 reverse video) as an ANSI terminal colour sequence.
std::string AnsiColour(uint8_t attribute);

// The areas and the menu bars of a profile that checks without problems:
// drawn with ANSI colours when `ansi` is set, else as plain text that names
// the colours.  With `extension` only that extension's menu bar, else the
// bar of every extension record that has menus.  False, with nothing
// written, when the file has no extension of that name.
bool ColoursView(const kpro::Profile& profile, const char* extension, bool ansi, std::string* out);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_COLOURS_H_
