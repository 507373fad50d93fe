/*
 * Turns selected shapes and texts into path shapes, and splits compound paths into one shape for
 * each subpath. Both commands first collect what they will change, then edit the models inside one
 * change group, close it, and only then select the results, post the change notice and name the
 * undo step. Shapes are converted in place and keep their ids, while a text is replaced by a new
 * shape and deleted. A text is converted only if its outlines pair up node for node across the
 * master weights.
 */
#include "OrvaneAppKit/PathCommands/PathConversionCommands.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"

#include <cctype>
#include <map>
#include <typeinfo>

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using PathCommandSupport::masterWeights;

namespace {

// Text is excluded here because it takes the other route, through selectedTexts and its glyph
// outlines.
bool convertsToPath(const ShapeModel& shape)
{
    const auto kind = shape.geometryKind();
    return kind != ShapeGeometry::Kind::path && kind != ShapeGeometry::Kind::text;
}

std::vector<std::shared_ptr<OrvaneTextItem>> selectedTexts(const OrvaneViewModel& viewModel)
{
    std::vector<std::shared_ptr<OrvaneTextItem>> texts;
    for (const auto& item : viewModel.engine()->selection().selectedItems()) {
        if (item && isExactly<OrvaneTextItem>(*item)) {
            auto text = std::static_pointer_cast<OrvaneTextItem>(item);
            // An empty text has no glyphs to outline, so it neither enables the command nor is
            // replaced by it.
            if (text->textEngine().length() != 0)
                texts.push_back(std::move(text));
        }
    }
    return texts;
}

// The glyphs of a text item placed as the item shows them: frame, scale, turn, shear and flips.
PathGeometry placedGlyphs(const OrvaneTextItem& item)
{
    const platform::GraphicsPath glyphs = item.glyphOutlinePath();
    const platform::AffineTransform own = item.placement().ownMatrix(item.localBounds());
    // An identity matrix would leave the outlines as they are, so the transform is skipped.
    const platform::GraphicsPath placed = own.isIdentity() ? glyphs : glyphs.transformed(own);
    return OrvaneCore::pathGeometryFromKQPath(KQCanvasCore::Path(placed, KQCanvasCore::FillRule::nonZero));
}

// Same subpaths with the same node counts and closure; the other weight then takes the reference's
// identifiers by position, so that the weights pair node for node.
bool adoptStructure(PathGeometry& other, const PathGeometry& reference)
{
    if (other.subpaths.size() != reference.subpaths.size())
        return false;
    for (std::size_t sub = 0; sub < reference.subpaths.size(); ++sub) {
        auto& mine = other.subpaths[sub];
        const auto& theirs = reference.subpaths[sub];
        if (mine.nodes.size() != theirs.nodes.size() || mine.isClosed != theirs.isClosed)
            return false;
        // Identifiers are written as the comparison goes, so a mismatch in a later subpath leaves
        // this path partly relabelled. The caller drops all outlines when that happens.
        mine.id = theirs.id;
        for (std::size_t node = 0; node < theirs.nodes.size(); ++node)
            mine.nodes[node].id = theirs.nodes[node].id;
    }
    return true;
}

// Each master weight's glyph outline, the weight on screen from the item itself; nothing when the
// outlines are not point-compatible.
std::optional<std::map<Weight, PathGeometry>> glyphOutlinesAcrossWeights(
    const OrvaneTextItem& shown, const std::shared_ptr<ShapeModel>& model, Weight shownWeight)
{
    const PathGeometry onScreen = placedGlyphs(shown);
    std::map<Weight, PathGeometry> outlines;
    for (const Weight weight : masterWeights) {
        // A weight whose geometry is not text has no glyphs of its own to outline, so it borrows
        // the outline on screen.
        if (weight == shownWeight || model->geometry(weight).kind() != ShapeGeometry::Kind::text) {
            outlines[weight] = onScreen;
            continue;
        }
        // A temporary item built on the same model at this weight yields its outline without
        // touching the item on the canvas.
        const OrvaneTextItem probe(model, shown.parentContainerID(), weight);
        outlines[weight] = placedGlyphs(probe);
    }
    // The loop above filled all three entries, and references into a std::map stay valid, so this
    // one holds while the other weights are relabelled.
    const PathGeometry& regular = outlines[Weight::regular];
    for (const Weight weight : {Weight::ultralight, Weight::black}) {
        if (!adoptStructure(outlines[weight], regular))
            return std::nullopt;
    }
    return outlines;
}

} // namespace

// Splits on whitespace and rejoins with single spaces, so line breaks and runs of blanks in the
// text do not reach the name: "  Big \n sale " becomes "Big sale".
std::string PathConversionCommands::nameFromText(const ShapeModel& text)
{
    const ShapeGeometry geometry = text.geometry();
    const auto* payload = geometry.as<OrvaneCore::TextGeometry>();
    if (!payload)
        return text.name();
    std::string joined;
    std::string word;
    const auto flush = [&] {
        // Runs of whitespace call this repeatedly with no word pending; returning here prevents
        // doubled spaces.
        if (word.empty())
            return;
        if (!joined.empty())
            joined += ' ';
        joined += word;
        word.clear();
    };
    for (const char c : payload->string) {
        // The cast matters for bytes above 127, such as those of UTF-8 letters: std::isspace is
        // undefined for negative values other than EOF.
        if (std::isspace(static_cast<unsigned char>(c)))
            flush();
        else
            word += c;
    }
    // The last word has no whitespace after it to trigger the flush, so it is added here.
    flush();
    return joined.empty() ? text.name() : joined;
}

bool PathConversionCommands::canConvertSelectionToPaths() const
{
    for (const auto& selected : PathCommandSupport::selectedShapes(m_viewModel)) {
        if (convertsToPath(*selected.model))
            return true;
    }
    return !selectedTexts(m_viewModel).empty();
}

void PathConversionCommands::convertSelectionToPaths()
{
    // Models are gathered before the first edit, so the conversion does not walk a selection that
    // its own changes could alter.
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    for (const auto& selected : PathCommandSupport::selectedShapes(m_viewModel)) {
        if (convertsToPath(*selected.model))
            shapes.push_back(selected.model);
    }
    const auto texts = selectedTexts(m_viewModel);
    if (shapes.empty() && texts.empty())
        return;
    auto& controller = *m_viewModel.controller();
    const Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
    std::vector<KQFile::ModelID> madeFromText;
    std::vector<OrvaneWarning> warnings;
    auto group = controller.openChangeGroup();
    for (const auto& shape : shapes)
        OrvaneCore::convertToEditablePathAcrossWeights(*shape);
    for (const auto& text : texts) {
        const auto model = text->model();
        // A text item can outlive its model; such an item is passed over without a warning.
        if (!model)
            continue;
        const auto outlines = glyphOutlinesAcrossWeights(*text, model, shown);
        // One refused text does not stop the command: it keeps its model, adds a warning, and the
        // loop goes on to the next.
        if (!outlines) {
            std::string title = "“";
            title += model->name();
            title += "” stays text";
            warnings.push_back({std::move(title),
                "Its glyph outlines differ in their points between the master weights, so as paths the "
                "weights could not be interpolated."});
            continue;
        }
        // The new shape takes over the text's group, layer, clip and stacking position, so it
        // appears where the text stood.
        const auto made = controller.shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setParentGroupID(model->parentGroupID());
            shape.setParentLayerID(model->parentLayerID());
            shape.setClipMaskID(model->clipMaskID());
            shape.setClipRole(model->clipRole());
            shape.setZOrder(model->zOrder());
            shape.setFill(model->fill());
            shape.setGeometry(ShapeGeometry::path(outlines->at(Weight::regular)));
            shape.setName(nameFromText(*model));
        });
        // The creation callback set only the regular outline; this gives each master weight its
        // own.
        made->setMasterGeometries(ShapeGeometry::path(outlines->at(Weight::regular)),
            ShapeGeometry::path(outlines->at(Weight::ultralight)),
            ShapeGeometry::path(outlines->at(Weight::black)));
        // Deleted last, after the new shape has read everything it needs from the text's model.
        controller.shapes()->deleteObject(model);
        madeFromText.push_back(made->id());
    }
    group.close();

    KQCanvasCore::LayoutItems selection;
    const auto addItem = [&](const KQFile::ModelID& id) {
        // An id with no shape item adds nothing to the selection.
        if (auto item = m_viewModel.items().shapeItemsByID()[id])
            selection.push_back(std::move(item));
    };
    for (const auto& shape : shapes)
        addItem(shape->id());
    for (const auto& id : madeFromText)
        addItem(id);
    // When nothing was converted the current selection is left alone, so refused texts stay
    // selected.
    if (!selection.empty())
        m_viewModel.engine()->selection().select(selection, false);
    PathCommandSupport::raiseWarnings(m_viewModel, warnings);
    PathCommandSupport::postModelDidChange(m_viewModel);
    PathCommandSupport::nameUndoStep(m_viewModel, "Convert to Path");
}

bool PathConversionCommands::canBreakApartSelectedPaths() const
{
    for (const auto& selected : PathCommandSupport::selectedShapes(m_viewModel)) {
        if (OrvaneCore::canBreakApart(*selected.model))
            return true;
    }
    return false;
}

// Each source stays as the shape for its first subpath, and every further subpath becomes a new
// shape. A path with three subpaths ends as the source plus two new pieces.
void PathConversionCommands::breakApartSelectedPaths()
{
    std::vector<std::shared_ptr<ShapeModel>> sources;
    for (const auto& selected : PathCommandSupport::selectedShapes(m_viewModel)) {
        if (OrvaneCore::canBreakApart(*selected.model))
            sources.push_back(selected.model);
    }
    if (sources.empty())
        return;
    auto& controller = *m_viewModel.controller();
    std::unordered_set<KQFile::ModelID> pieces;
    auto group = controller.openChangeGroup();
    for (const auto& source : sources) {
        pieces.insert(source->id());
        const int count = OrvaneCore::pathSubpathCount(*source);
        // Starts at 1 because subpath 0 stays with the source.
        for (int index = 1; index < count; ++index) {
            const auto piece = PathCommandSupport::newPieceOf(m_viewModel, *source);
            OrvaneCore::copySubpath(*source, index, *piece);
            pieces.insert(piece->id());
        }
        // Must follow the copying loop, which reads the later subpaths from the source that this
        // call cuts down.
        OrvaneCore::reduceToFirstSubpath(*source);
    }
    group.close();
    m_viewModel.selectItems(pieces);
    PathCommandSupport::postModelDidChange(m_viewModel);
    PathCommandSupport::nameUndoStep(m_viewModel, "Break Apart Paths");
}

} // namespace OrvaneAppKit
