// The shape collection is compiled once, in the library, as the document's other collections are
// (see DocumentCollections.h).
#pragma once

#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Shape/ShapeModel.h"

ORVANE_EXTERN_MODEL_COLLECTION(OrvaneCore::ShapeModel);
