// What the compile walk carries down the tree of one model layer to every node it compiles: the
// enclosing unit, the clip in force, the layer's kind and the per-shape functions.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>

namespace OrvaneCore {

// A shape's placement at one master weight.
using ShapeTransformFunction = std::function<platform::AffineTransform(const SnapshotShape&, Weight)>;
// A text shape's glyph outline at one weight; nothing when the outliner has none.
using TextOutlineFunction
    = std::function<std::optional<platform::GraphicsPath>(const SnapshotShape&, Weight)>;

struct NodeCompileContext {
    // The alternate whose layer is being compiled.
    std::shared_ptr<const SnapshotAlternate> alternate;
    // Inside a unit: the unit and its colour override; both absent outside.
    std::optional<ColorOverride> unitOverride;
    std::optional<SnapshotUnit> unit;
    // The model layer has a composite paint.
    bool insideComposite = false;
    std::int64_t motionGroup = 0;
    // The combined masks of the enclosing clipping groups.
    std::optional<OutlinesByWeight> clip;
    std::optional<AdornmentKind> adornmentKind;
    ShapeTransformFunction transform;
    // Empty when the compile has no text outliner.
    TextOutlineFunction textOutline;
    // The alternates on the current chain of proxies.
    std::unordered_set<KQFile::ModelID> visiting;
    std::optional<KQFile::ModelID> variableStepID;
    // Everything above that the shapes' compiled layers follow from, with the compiler's settings,
    // as the compiled shapes' cache interned it; null where shapes do not keep what they compiled
    // to on themselves.
    std::shared_ptr<const void> shapeSetting;
};

// The captured transform of the shape at the weight.
platform::AffineTransform snapshotTransform(const SnapshotShape& shape, Weight weight);
// The captured outline of the text shape at the weight, if one was captured.
std::optional<platform::GraphicsPath> snapshotTextOutline(const SnapshotShape& shape, Weight weight);

} // namespace OrvaneCore
