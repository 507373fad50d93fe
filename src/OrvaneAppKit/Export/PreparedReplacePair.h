// Two alternates that replace each other, made ready on the main thread for a master export of the
// pair: a snapshot of each, the exporter, the document's template defaults and the base name the
// masters are written under. Immutable, so it can be handed to a background job.
#pragma once

#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Template/SFSymbolDefaults.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"

#include <memory>
#include <string>

namespace OrvaneAppKit {

struct PreparedReplacePair {
    std::shared_ptr<const OrvaneCore::CompileSnapshot> current;
    std::shared_ptr<const OrvaneCore::CompileSnapshot> chosen;
    OrvaneCore::SFSymbolExporter exporter;
    OrvaneCore::SFSymbolDefaults defaults;
    std::string baseSymbolName;
};

} // namespace OrvaneAppKit
