// Puts accepted strokes into the model: one stroked shape per stroke beside a remaining-fill shape
// for what stays filled, and, where a translucent fill's replacements overlap, a layer of their own
// that composites them as a unit with that fill, so that overlaps do not darken.
#pragma once

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/StrokeInference/RegionCandidate.h"
#include "OrvaneCore/StrokeInference/StrokeRegion.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneCore::StrokeReplacement {

struct AcceptedRegion {
    StrokeRegion region;
    RegionCandidate candidate;
    friend bool operator==(const AcceptedRegion&, const AcceptedRegion&) = default;
};

// By object identity.
using WrapOwnerMap = std::map<const ShapeModel*, std::shared_ptr<ShapeModel>>;
using WrapFillMap = std::map<const ShapeModel*, std::pair<Paint, std::string>>;

// The new shapes, already in the controller: the remaining-fill shape first when some subpath
// stays filled, then one stroked shape per stroke.
std::vector<std::shared_ptr<ShapeModel>> replacementShapes(const std::shared_ptr<ShapeModel>& shape,
    const std::vector<StrokeRegion>& regions, const std::vector<AcceptedRegion>& accepted,
    OrvaneModelController& controller);
// The shape's path subpaths at those indices (out-of-range ones left out); nothing when the
// weight's geometry is not a path.
std::optional<ShapeGeometry> keptFillGeometry(
    const ShapeModel& shape, Weight weight, const std::vector<int>& indices);
void configureFillRemainder(ShapeModel& shape, const ShapeModel& replaced, const Paint& fill);
void configureStrokeShape(ShapeModel& shape, const RecoveredStroke& stroke, const ShapeModel& replaced,
    const ShapeGeometry& regular, const Paint& fill);
void copyUnitSettings(const ShapeModel& from, ShapeModel& to);
// Clears every override whose geometry and transform equal the base.
void dropOverridesMatchingBase(ShapeModel& shape);

// A translucent fill whose replacements overlap at some master.
bool needsUnitWrap(const std::vector<std::shared_ptr<ShapeModel>>& shapes, const Paint& fill);
bool outlinesOverlap(const std::vector<std::shared_ptr<ShapeModel>>& shapes, Weight weight, double alpha);
std::vector<platform::GraphicsPath> filledOutlines(const ShapeModel& shape, Weight weight);

// Gives every run of wrapped replacements a unit-compositing layer; the names of the wrapped
// replaced shapes, in the order the wraps were made.
std::vector<std::string> wrapTranslucentReplacements(const std::vector<std::shared_ptr<LayerModel>>& layers,
    const WrapOwnerMap& wrapOwners, const WrapFillMap& wrapFills, OrvaneModelController& controller);
void configureContinuationLayer(LayerModel& layer, const LayerModel& continued,
    const std::shared_ptr<ShapeModel>& owner, const WrapFillMap& wrapFills);

} // namespace OrvaneCore::StrokeReplacement
