/*
 * Gives a compiler message the short code of its diagnostic. For errors the key is the unfilled
 * printf format, not the finished text, so the code is the same whatever names or numbers the
 * message carries. CodeOf settles warnings and hints from their kind and class, and looks the rest
 * up in a map that it builds from the table when first needed. The order of the rows does not
 * matter to the lookup.
 */
#include "message_codes.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace klsp {

// A row matches only when the format is equal byte for byte, so the two spaces after "ERROR:", the
// final dot of "Unable to find input file %s." and the leading \a of the C_Lines row all count. An
// error whose format differs in one character falls back to "message".
const MessageCode kMessageCodes[] = {
    // Reading and dispatch.
    {"ERROR:  Input line is too long!", "line-too-long"},
    {"Unrecognised keyword %s", "unknown-keyword"},
    {"Syntax error in %s line:", "syntax-error"},
    {"Unable to find input file %s.", "input-unreadable"},
    {"File extension-specific %s definition line %s", "extension-only"},
    {"Disk specific %s definition line %s", "disk-only"},
    {"Invalid format for %s definition line", "invalid-format"},
    {"%s %s not recognised", "unknown-name"},
    // Sections.
    {"Extension name %s has no characters before the dot", "extension-name-empty"},
    {"Extension name %s is too long, the limit is %u characters", "extension-name-too-long"},
    {"Too many extension names, the limit is %u: %s ignored", "too-many-extensions"},
    {"Error copying base extension information from extension %s", "unknown-base-extension"},
    {"Too many disks defined, the limit is %i", "too-many-disks"},
    // Keys and colours.
    {"Key %s not supported", "unknown-key"},
    {"Invalid format for key definition line", "invalid-key-line"},
    {"Area %s not supported", "unknown-area"},
    {"Colour %s not supported", "unknown-colour"},
    {"Invalid format for colour definition line", "invalid-colour-line"},
    {"X-Colour %s not supported", "unknown-x-colour"},
    {"Invalid format for x-colour definition line", "invalid-x-colour-line"},
    // Settings.
    {"Invalid number of bookmarks requested", "bookmarks-out-of-range"},
    {"Too many tabs supplied, the limit is %i", "too-many-tabs"},
    {"Tabs not in ascending order", "tabs-not-ascending"},
    {"Too many fields in field template, the limit is %i", "too-many-fields"},
    {"Menu label too long, the limit is %i characters", "menu-label-too-long"},
    {"Error, menu item defined before menu", "menu-item-before-menu"},
    {"Invalid keyword translation setting: %s", "unknown-keyword-translation"},
    {"Input_macro defined before input_keywords", "input-macro-first"},
    {"At least %i Conditionals strings must be supplied", "too-few-conditionals"},
    {"Conflicting comment formatting flags specified", "conflicting-comment-flags"},
    {"Invalid Disk EA setting %s supplied", "invalid-disk-ea"},
    {"Invalid Disk Linend setting %s supplied", "invalid-disk-linend"},
    {"Invalid Disk Tabs setting %s supplied", "invalid-disk-tabs"},
    // Identification and style words.
    {"Style word %s must be quoted", "style-word-unquoted"},
    {"Function ID pattern %s must be quoted", "function-id-unquoted"},
    {"Unrecognised function ID keyword %.*s", "unknown-function-id-keyword"},
    {"OpenFile ID pattern %s must be quoted", "openfile-id-unquoted"},
    {"PATHSEARCH value %.*s must be quoted", "pathsearch-unquoted"},
    {"\aC_Lines option no longer supported - use function_id", "c-lines-obsolete"},
    {"\aC_Column option no longer supported - use function_id", "c-column-obsolete"},
    // The run.
    {"Profile too large: %s would pass %lu bytes, the most its 32-bit positions can address; nothing was written",
     "profile-too-large"},
    {"Nothing to write: %s was not created.", "nothing-to-write"},
    {"Out of memory", "out-of-memory"},
};
// Taken from the array itself, so a new row needs no second edit. It has to stand here, where the
// array's bound is known; the header declares the array without one.
const size_t kMessageCodeCount = sizeof kMessageCodes / sizeof kMessageCodes[0];

std::string CodeOf(const Message& message) {
  switch (message.kind) {
    case MessageEvent::Kind::kWarning:
      return message.warningClass.empty() ? "warning" : "warning." + message.warningClass;
    case MessageEvent::Kind::kHint:
      return "hint";
    default:
      break;
  }
  // Built once, by the first call that gets this far. The string_view keys point at the table's
  // string literals, which live as long as the program, so no format is copied.
  static const std::unordered_map<std::string_view, const char*> byFormat = [] {
    std::unordered_map<std::string_view, const char*> map;
    for (size_t i = 0; i < kMessageCodeCount; ++i) map.emplace(kMessageCodes[i].format, kMessageCodes[i].code);
    return map;
  }();
  // This test has to come before the lookup: making a string_view from a null pointer is
  // undefined.
  if (message.format == nullptr) return "message";
  // The lookup compares characters, not addresses: "Key %s not supported" finds "unknown-key"
  // wherever that text is stored.
  auto it = byFormat.find(message.format);
  return it == byFormat.end() ? "message" : it->second;
}

}  // namespace klsp
