/* Compile-time check of the editor record layout in a 32-bit build
 * (cc -m32 -std=c11 -c): every field at its offset with its width.  The file
 * compiles only when the header matches the editor's memory. */
#include <stddef.h>

#include "k2utils.h"

_Static_assert(sizeof(void *) == 4, "this check is for a 32-bit build");

#define FIELD(type, field, offset, width)                                         \
  _Static_assert(offsetof(type, field) == (offset), #type "." #field " offset"); \
  _Static_assert(sizeof(((type *)0)->field) == (width), #type "." #field " width");
#include "layout_fields.inc"
#undef FIELD

_Static_assert(offsetof(ProfileBlock, contents) == 8, "ProfileBlock.contents offset");
_Static_assert(sizeof(UtilParams) == 392, "UtilParams size");
_Static_assert(sizeof(FileKey) == 8, "FileKey size");
_Static_assert(sizeof(LineRecord) == 32, "LineRecord size");
_Static_assert(sizeof(KeyDefinition) == 12, "KeyDefinition size");
_Static_assert(sizeof(FileRecord) == 1280, "FileRecord size");
_Static_assert(sizeof(EditorState) == 1964, "EditorState size");
