// The first objects of a new document: its name, a primary variant, that variant's primary
// alternate and one layer in the alternate's next palette colour, optionally with a small sample
// drawing on that layer. The operations open no change
// or undo groups of their own; the caller decides whether the creation is undoable.
#pragma once

#include "KQFile/ModelController.h"

#include <memory>
#include <string>

namespace OrvaneCore {

class AlternateModel;
class LayerModel;
class VariantModel;

namespace SampleSymbol {

// The alternates made here put their baseline at 70 and their cap line at 0.
inline constexpr double designCapHeight = 70;

struct Skeleton {
    std::shared_ptr<VariantModel> variant;
    std::shared_ptr<LayerModel> layer;
};

// Names the document and adds the skeleton; it does not look at what the document holds.
Skeleton populateEmpty(KQFile::ModelController& controller, const std::string& name);
// The skeleton of `populateEmpty` plus two shapes on its layer: a stroked rounded square "Frame"
// and a filled round "Dot" at its centre, above it.
std::shared_ptr<VariantModel> populate(KQFile::ModelController& controller, const std::string& name);
// A first alternate for the variant, with the design metrics; it does not look for one.
std::shared_ptr<AlternateModel> makePrimaryAlternate(
    KQFile::ModelController& controller, const VariantModel& variant);

} // namespace SampleSymbol

} // namespace OrvaneCore
