/*
 * Checks that a keyword may stand where it does, hands the line to TakeValue for the value itself,
 * and appends comma lists to the image. The callback given to TakeValue supplies the wording of
 * the format message.
 */
#include "values.h"

#include <cstring>

#include "compiler.h"
#include "line_value.h"

using namespace kformat;


char* GetValue(Compiler& c, const char* description, Scope scope) {
  if (scope == Scope::kExtension && c.sections.names == nullptr) {
    c.Message("File extension-specific %s definition line %s", description, "found before extension");
    return nullptr;
  }
  if (scope == Scope::kDisk && c.diskTable == 0) {
    c.Message("Disk specific %s definition line %s", description, "found before disk definition");
    return nullptr;
  }
  return TakeValue(c.line, [&] { c.Message("Invalid format for %s definition line", description); });
}

int AddCommaList(Compiler& c, char* value, uint8_t tag, uint32_t minimum, uint32_t* length,
                 uint32_t* count) {
  char* text = c.line.CopyAt(value);
  // The message copy can go on behind the value, so it is cut at the value's length.
  text[std::strlen(value)] = '\0';
  size_t len = std::strlen(text);
  uint32_t n = SplitCommaList(text, len);
  // A list that is too short is refused before the image is touched.
  if (minimum != 0 && n < minimum) {
    c.Message("At least %i Conditionals strings must be supplied", static_cast<int>(minimum));
    return 0;
  }
  ProfileImage& im = c.image;
  im.AppendByte(tag);
  im.AlignWrite();
  im.Put32(im.pos(), static_cast<uint32_t>(len + 1));
  im.Advance(4);
  std::memcpy(im.At(im.pos(), len + 1), text, len + 1);
  *length = static_cast<uint32_t>(len + 1);
  *count = n;
  return 1;
}

