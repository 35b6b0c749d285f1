/* Compile-time check of the editor record layout in a 32-bit build: every
 * field at its offset with its width.  The file compiles only when the header
 * matches the editor's memory.  It is compiled with -m32 as C99, C11, C++11
 * and C++20 (-Wall -Wextra -pedantic -Werror); the header comes first, on its
 * own. */
#include "k2utils.h"

#include <stddef.h>

#if defined(__cplusplus)
#define LAYOUT_ASSERT(condition, what) static_assert(condition, what);
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define LAYOUT_ASSERT(condition, what) _Static_assert(condition, what);
#else
/* C99 has no static assertion: an array of size -1 does not compile.  Every
 * declaration that holds names the same array of one element. */
#define LAYOUT_ASSERT(condition, what) extern char layout_check[(condition) ? 1 : -1];
#endif

LAYOUT_ASSERT(sizeof(void *) == 4, "this check is for a 32-bit build")

#define FIELD(type, field, offset, width)                                        \
  LAYOUT_ASSERT(offsetof(type, field) == (offset), #type "." #field " offset") \
  LAYOUT_ASSERT(sizeof(((type *)0)->field) == (width), #type "." #field " width")
#include "layout_fields.inc"
#undef FIELD

LAYOUT_ASSERT(offsetof(ProfileBlock, contents) == 8, "ProfileBlock.contents offset")
LAYOUT_ASSERT(sizeof(ProfileBlock) == 8, "ProfileBlock size")
LAYOUT_ASSERT(sizeof(UtilParams) == 392, "UtilParams size")
LAYOUT_ASSERT(sizeof(FileKey) == 8, "FileKey size")
LAYOUT_ASSERT(sizeof(LineRecord) == 32, "LineRecord size")
LAYOUT_ASSERT(sizeof(KeyDefinition) == 12, "KeyDefinition size")
LAYOUT_ASSERT(sizeof(FileRecord) == 1280, "FileRecord size")
LAYOUT_ASSERT(sizeof(EditorState) == 1964, "EditorState size")
