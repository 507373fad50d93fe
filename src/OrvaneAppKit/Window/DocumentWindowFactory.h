// Makes the document window of an open symbol document: a window controller over the document's
// view model, with the document's compile side behind its compatibility indicator and its
// asset-catalog state behind the sync dot.
#pragma once

#include "OrvaneAppKit/Document/OrvaneDocument.h"

namespace OrvaneAppKit {

OrvaneDocument::WindowFactory documentWindowFactory();

} // namespace OrvaneAppKit
