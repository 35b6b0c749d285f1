// The reader's view of the compiled profile's layout: the names the
// compiler writes with (compiler/record_format.h), seen from namespace kpro.
#ifndef KPRO_FORMAT_H_
#define KPRO_FORMAT_H_

#include "record_format.h"

namespace kpro {
using namespace kformat;
}  // namespace kpro

#endif  // KPRO_FORMAT_H_
