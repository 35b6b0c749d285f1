/* The header compiled as C: sizes and offsets for the comparison in layout_test.cc. */
#include <stddef.h>

#include "k2utils.h"

const size_t k2utilsCLayout[] = {sizeof(UtilParams),   sizeof(EditorState),  sizeof(FileRecord),
                                 sizeof(LineRecord),   sizeof(KeyDefinition), offsetof(ProfileBlock, contents),
                                 offsetof(UtilParams, result), offsetof(EditorState, resultText),
                                 offsetof(FileRecord, menu),   offsetof(FileRecord, extension)};
