/*
 * Emits the shape collection's code that the header's extern declaration leaves includers to link
 * against.
 */
#include "OrvaneCore/Shape/ShapeCollection.h"

ORVANE_INSTANTIATE_MODEL_COLLECTION(OrvaneCore::ShapeModel);
