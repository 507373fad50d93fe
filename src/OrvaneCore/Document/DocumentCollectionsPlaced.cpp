// The image, proxy, adornment and slash collections.
#include "OrvaneCore/Document/DocumentCollections.h"

ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::ImageModel);
ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::ProxyModel);
ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::AdornmentModel);
ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::SlashModel);
