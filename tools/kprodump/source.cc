// The source view: every setting the editor takes from the compiled profile
// written back as the profile line that gives it (the parts: source_*.cc).
#include "source.h"

#include "source_writer.h"

namespace kprodump {

Source PrintSource(const kpro::Profile& profile) { return printer::SourceWriter(profile).Run(); }

}  // namespace kprodump
