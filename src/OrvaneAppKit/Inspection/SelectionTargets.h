// Which model objects the inspector keys read and change for the frontmost document's selection:
// the targeted shapes (or the drawing attributes when nothing is targeted), the selected shape,
// text, group, clip-mask and slash models, the stroke-style and knockout carriers, and whether an
// object links its values across the master weights. Each reader walks the selection afresh and
// skips items whose model is gone.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/Inspection/ShapeReadings.h"
#include "OrvaneCore/Document/CanvasChildModel.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Values/Weight.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {
class ClipMaskModel;
class GroupModel;
class ShapeModel;
class SlashModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class OrvaneTextItem;
class OrvaneViewModel;

namespace SelectionTargets {

// While one lives, the readers below remember the selection they walked: a refresh evaluates
// every key against one unchanging selection, so it walks the engine's selection once. Setters
// must not run inside one. Readings kept across scopes, when given, answer what a shape's own
// fields decide for as long as the shape is unchanged.
struct Remembered;
class ReadScope {
public:
    explicit ReadScope(ShapeReadings* kept = nullptr);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    Remembered* m_outer;
    std::unique_ptr<Remembered> m_state;
};

// The running scope's slot for the geometry pane's weight-editing note, empty until a reader fills
// it (two keys show the note, and working it out reads every selected shape); null outside a
// scope.
std::optional<std::optional<std::string>>* rememberedWeightEditingNote(const OrvaneViewModel& viewModel);

// The engine's selected items, in selection order.
KQCanvasCore::LayoutItems selectedItems(const OrvaneViewModel& viewModel);
// The same shared rather than copied: within a scope every reader gets its one walk, which a
// selection of thousands of items would otherwise copy for each key.
std::shared_ptr<const KQCanvasCore::LayoutItems> sharedSelectedItems(const OrvaneViewModel& viewModel);
// How many times a scope's walk of the selected items or shape models was copied for a reader
// since launch (for measuring refresh cost).
std::size_t walksCopied();
// The weight the canvas presents; every inspector edit reads and writes at it.
OrvaneCore::Weight presentedWeight(const OrvaneViewModel& viewModel);
// Nothing selected, no element host and no text editor: edits go to the drawing attributes.
bool targetsDrawingAttributes(const OrvaneViewModel& viewModel);
// The models of the selected items of exactly the shape item class, in selection order; when
// there are none, the shape being edited in place.
std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> targetedShapes(const OrvaneViewModel& viewModel);
// The text being edited, else the selected text items' models.
std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> targetedTextShapes(const OrvaneViewModel& viewModel);
// The selected text items, in selection order.
std::vector<std::shared_ptr<OrvaneTextItem>> selectedTextItems(const OrvaneViewModel& viewModel);
// The models of the selected shape and text items, in selection order.
std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> selectedShapeModels(const OrvaneViewModel& viewModel);
std::shared_ptr<const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>> sharedSelectedShapeModels(
    const OrvaneViewModel& viewModel);
// What those models show as a whole: the kind of each one's stored geometry, in their order;
// whether every one holds the aspect identical across the master weights, and whether every one
// links its geometry across them (both true without models). Within a scope that keeps readings,
// each model's readings are found once and each answer is worked out once; else afresh.
std::vector<OrvaneCore::ShapeGeometry::Kind> selectedShapeKinds(const OrvaneViewModel& viewModel);
bool selectedShapesIdentical(const OrvaneViewModel& viewModel, ShapeReadings::Aspect aspect);
bool selectedShapesLinked(const OrvaneViewModel& viewModel);
// Those of them whose stored geometry is of the kind, in selection order.
std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> selectedShapeModelsOfKind(
    const OrvaneViewModel& viewModel, OrvaneCore::ShapeGeometry::Kind kind);
// The kind of the shape's stored geometry, and whether it holds the aspect identical across the
// master weights: from the running scope's kept readings when it has them, else worked out afresh.
OrvaneCore::ShapeGeometry::Kind geometryKind(const OrvaneCore::ShapeModel& shape);
bool holds(const OrvaneCore::ShapeModel& shape, ShapeReadings::Aspect aspect);
std::vector<std::shared_ptr<OrvaneCore::SlashModel>> selectedSlashModels(const OrvaneViewModel& viewModel);
std::vector<std::shared_ptr<OrvaneCore::GroupModel>> selectedGroupModels(const OrvaneViewModel& viewModel);
std::vector<std::shared_ptr<OrvaneCore::ClipMaskModel>> selectedClipMaskModels(
    const OrvaneViewModel& viewModel);

// A shape links by its nearest adornment-definition group when it lies in one, else by its
// own flag.
bool linkedAcrossWeights(const OrvaneCore::ShapeModel& shape);
// Whether a group or clip mask above (the object itself not examined) overrides child colours.
bool hasColourOverridingAncestor(
    std::shared_ptr<OrvaneCore::GroupModel> group, std::shared_ptr<OrvaneCore::ClipMaskModel> clipMask);

// An object whose stroke style the stroke keys read and change, with its link state.
struct StrokeCarrier {
    std::shared_ptr<OrvaneCore::StrokeStyleCarrying> carrier;
    bool linked = true;
    // The drawing attributes or a targeted shape (not a slash).
    bool isTarget = true;
};
// The stroke targets (drawing attributes or targeted shapes), then the selected slashes.
std::vector<StrokeCarrier> strokeStyleCarriers(const OrvaneViewModel& viewModel);
bool hasVisibleStroke(const std::vector<StrokeCarrier>& carriers);

struct KnockoutCarrier {
    std::shared_ptr<OrvaneCore::KnockoutCarrying> carrier;
    bool linked = true;
};
// Targeted shapes and texts, selected slashes, then the selected containers that override
// their children's colours with an override of their own and no overriding ancestor.
std::vector<KnockoutCarrier> knockoutCarriers(const OrvaneViewModel& viewModel);
// Whether some targeted shape, text or selected container lies under a colour override.
bool targetsLieUnderColourOverride(const OrvaneViewModel& viewModel);

// The model-first inspector commit: one change group, then the drawing attributes announced
// when nothing is selected. The action name, when given, is set only while the undo manager
// groups.
void applyInspectorEdit(OrvaneViewModel& viewModel, const std::optional<std::string>& actionName,
    const std::function<void()>& edit);

} // namespace SelectionTargets

} // namespace OrvaneAppKit
