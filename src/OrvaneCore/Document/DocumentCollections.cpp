// The document, variant, alternate and layer collections, compiled apart from the others to keep
// each file's compile small.
#include "OrvaneCore/Document/DocumentCollections.h"

ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::DocumentModel);
ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::VariantModel);
ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::AlternateModel);
ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::LayerModel);
