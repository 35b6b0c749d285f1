// Host::Call lives apart from the rest of the host so that tests which never
// call the library can link khost without it.
#include "host.h"

namespace khost {

int32_t Host::Call(uint8_t code, const char* argument) {
  params_.functionCode = code;
  params_.argument = argument != nullptr ? Keep(argument) : nullptr;
  const FileRecord* file = params_.currentFile;
  params_.lineText = file != nullptr && file->currentLine != nullptr ? file->currentLine->text : nullptr;
  return UtilEntry(&params_);
}

}  // namespace khost
