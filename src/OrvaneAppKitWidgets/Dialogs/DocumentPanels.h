// The panels a document asks the user through: the symbol-template export panel and the
// asset-catalog chooser, each shown on the document's own window. Main thread.
#pragma once

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <memory>

namespace OrvaneAppKitWidgets::DocumentPanels {

// A document made with the services, its export panel and asset-catalog chooser added.
std::unique_ptr<OrvaneDocument> makeDocument(OrvaneDocument::Services services);

} // namespace OrvaneAppKitWidgets::DocumentPanels
