// The group and clip mask collections.
#include "OrvaneCore/Document/DocumentCollections.h"

ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::GroupModel);
ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::ClipMaskModel);
