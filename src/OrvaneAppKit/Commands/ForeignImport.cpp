/*
 * Turns foreign artwork into model objects in two stages: a format-specific reader or importer
 * creates them at the paste destination, then a shared final step places, selects and reports
 * them. Clipboard SVG and PDF are read into a vector scene and mapped from there, while weight
 * masters go through the multi-weight importer. Both routes ask whether items may be added before
 * they open a change group, and keep that group open through the final step. Reader failures
 * become warnings and an empty result; weight import failures are returned to the caller as
 * errors.
 */
#include "OrvaneAppKit/Commands/ForeignImport.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/Commands/ImportPlacement.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/OrvaneVectorImportMapper.h"
#include "OrvaneAppKit/Commands/PasteDestination.h"
#include "OrvaneAppKit/Commands/PastedItemsPlacement.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "canvas-pdf/PDFDiagnosticMessages.h"
#include "canvas-pdf/PDFImporter.h"
#include "vector-scene/Canvas/VectorImportDriver.h"

#include <algorithm>
#include <exception>

namespace OrvaneAppKit {

using KQCanvasCore::LayoutItems;
using KQVectorScene::VectorDiagnostic;
using KQVectorScene::VectorScene;

namespace {

// The span only borrows the bytes, so the data must outlive every use of it.
std::span<const std::uint8_t> bytesOf(const platform::Data& data)
{
    return {data.data(), data.size()};
}

} // namespace

platform::Rect ForeignImport::fittedTarget(const VectorScene& scene)
{
    return importPlacementOffset(scene);
}

// The message is compared before the element, so the two known messages get their own wording
// whatever element they came from. A diagnostic that matches nothing keeps its own text.
OrvaneWarning ForeignImport::warning(const VectorDiagnostic& diagnostic)
{
    const std::string element = diagnostic.element.value_or("");
    if (diagnostic.message == KQCanvasPDF::PDFDiagnosticMessages::groupOpacity)
        return {importedWithWarnings,
            "A group\u2019s opacity has no Orvane equivalent; its contents imported fully opaque."};
    if (diagnostic.message == KQCanvasPDF::PDFDiagnosticMessages::shadingFirstColour)
        return {importedWithWarnings,
            "A gradient in the pasted PDF can\u2019t be imported; it was flattened to its first colour."};
    if (element == "BT")
        return {importedWithWarnings, "Text in the pasted PDF can\u2019t be imported; it was skipped."};
    if (element == "Do")
        return {importedWithWarnings,
            "An embedded image in the pasted PDF can\u2019t be imported; it was skipped."};
    if (element == "sh")
        return {importedWithWarnings, "A gradient in the pasted PDF can\u2019t be imported; it was skipped."};
    return {importedWithWarnings, diagnostic.message};
}

void ForeignImport::raise(const OrvaneViewModel& viewModel, const std::vector<OrvaneWarning>& warnings)
{
    if (warnings.empty())
        return;
    viewModel.warningsRaised().send(warnings);
}

LayoutItems ForeignImport::makeItemsFromSVG(
    const platform::Data& data, const PastePlacement& placement, platform::Point viewportCenter)
{
    std::optional<VectorScene> scene;
    try {
        // Parsing and scene building share one try, so a failure in either ends here, before a
        // change group is opened or the document is touched.
        scene = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(bytesOf(data))).first;
    } catch (const std::exception& error) {
        // Nothing is created; saying so beats a paste that silently does nothing.
        raise(m_viewModel, {{"The SVG couldn\u2019t be pasted", error.what()}});
        return {};
    }
    return makeItemsFromVectorScene(*scene, placement, false, false, viewportCenter);
}

LayoutItems ForeignImport::makeItemsFromPDF(
    const platform::Data& data, const PastePlacement& placement, platform::Point viewportCenter)
{
    KQCanvasPDF::PDFImporter importer;
    importer.options.flipY = true;
    std::optional<std::pair<VectorScene, KQVectorScene::VectorImportReport>> read;
    try {
        read = importer.makeScene(bytesOf(data));
    } catch (const std::exception& error) {
        raise(m_viewModel, {{"The PDF couldn\u2019t be pasted", error.what()}});
        return {};
    }
    // The import raises its own rows first; what the PDF reader reported follows as a separate
    // batch.
    auto items = makeItemsFromVectorScene(read->first, placement, false, true, viewportCenter);
    std::vector<OrvaneWarning> warnings;
    for (const auto& diagnostic : read->second.diagnostics)
        warnings.push_back(warning(diagnostic));
    raise(m_viewModel, warnings);
    return items;
}

LayoutItems ForeignImport::makeItemsFromVectorScene(const VectorScene& scene, const PastePlacement& placement,
    bool inferHierarchy, bool flipY, platform::Point viewportCenter)
{
    PasteDestination pasteDestination(m_viewModel);
    // Checked before the change group opens, so a refused paste leaves no group behind.
    if (!pasteDestination.canAddItems())
        return {};
    auto& controller = *m_viewModel.controller();
    const MutationScope mutating(m_viewModel);
    // Held until the function returns, so the placement done by finishImport belongs to the same
    // group as the creation. Locals are destroyed in reverse order, so the group closes while the
    // mutation scope is still in force.
    const auto changeGroup = controller.openChangeGroup();
    // Inside the group: the destination may be a layer made for the paste.
    KQFile::ObjectDictionary destination;
    pasteDestination.apply(OrvaneCore::ShapeModel::modelType(), destination);
    OrvaneVectorImportMapper mapper(
        controller, destination, inferHierarchy, true, controller.nextTopZOrder());
    KQVectorScene::VectorReadOptions options;
    options.target = fittedTarget(scene);
    options.flipY = flipY;
    std::vector<OrvaneWarning> warnings;
    // Kept apart from the reason because an exception's text may be empty, and the user must still
    // hear that the import is partial.
    bool stoppedEarly = false;
    std::string reason;
    try {
        (void)KQVectorScene::importVectorScene(scene, *m_viewModel.engine(), options, {}, mapper);
    } catch (const std::exception& error) {
        // What was created before the error stays and is placed like a whole import.
        stoppedEarly = true;
        reason = error.what();
    }
    // Tested before any warning is gathered or anything is placed. The objects made so far are
    // removed while the change group is still open, and this one row replaces whatever else the
    // mapper had to say.
    if (const auto& tooComplex = mapper.tooComplex()) {
        // Part of an artwork that big is no use, and the rest would cost what the budget saves.
        MultiWeightSVGImporter::removeCreatedObjects(controller, mapper);
        raise(m_viewModel,
            {{"The artwork couldn\u2019t be pasted", "It is too complex: " + *tooComplex + "."}});
        return {};
    }
    for (const auto& text : mapper.warnings())
        warnings.push_back({importedWithWarnings, text});
    if (stoppedEarly) {
        std::string detail = "The import stopped early (";
        detail += reason;
        detail += "); only part of the artwork was imported.";
        warnings.push_back({importedWithWarnings, std::move(detail)});
    }
    return finishImport(mapper.createdRootIDs(), placement, viewportCenter, warnings);
}

std::expected<LayoutItems, MultiWeightImportError> ForeignImport::importWeightScenes(
    const std::vector<std::pair<int, platform::Data>>& scenes, const std::string& baseName,
    const PastePlacement& placement, platform::Point viewportCenter, bool inferHierarchy)
{
    std::vector<MultiWeightSVGImporter::File> files;
    // The weight number reaches the importer only as part of the name: base "arrow" with weight
    // 400 becomes "arrow_wght400". The suffix must therefore stay in the form the importer reads.
    for (const auto& [weight, data] : scenes) {
        std::string name = baseName;
        name += "_wght";
        name += std::to_string(weight);
        files.emplace_back(std::move(name), data);
    }
    return importFiles(files, baseName, placement, viewportCenter, inferHierarchy, true);
}

std::expected<LayoutItems, MultiWeightImportError> ForeignImport::importSVGFiles(
    const std::vector<std::pair<std::string, platform::Data>>& files, const PastePlacement& placement,
    bool strokeWidthsVaryPerWeight, platform::Point viewportCenter)
{
    // The suggested name serves only as the title of the warning rows; the files keep the names
    // they came with.
    return importFiles(files, MultiWeightSVGImporter::suggestedName(files), placement, viewportCenter, false,
        strokeWidthsVaryPerWeight);
}

std::expected<LayoutItems, MultiWeightImportError> ForeignImport::importFiles(
    const std::vector<std::pair<std::string, platform::Data>>& files, const std::string& name,
    const PastePlacement& placement, platform::Point viewportCenter, bool inferHierarchy,
    bool strokeWidthsVaryPerWeight)
{
    PasteDestination pasteDestination(m_viewModel);
    // This is a successful result holding no items, not an error, so a caller must not take
    // success to mean that something was created.
    if (!pasteDestination.canAddItems())
        return {};
    auto& controller = *m_viewModel.controller();
    const MutationScope mutating(m_viewModel);
    const auto changeGroup = controller.openChangeGroup();
    KQFile::ObjectDictionary destination;
    pasteDestination.apply(OrvaneCore::ShapeModel::modelType(), destination);
    std::vector<std::string> texts;
    const auto created = MultiWeightSVGImporter::import(files, controller, destination, *m_viewModel.engine(),
        inferHierarchy, strokeWidthsVaryPerWeight, texts);
    // Leaving here closes the change group through its destructor and skips finishImport, so the
    // selection and the current tool stay as they were and the collected texts are not raised.
    if (!created)
        return std::unexpected(created.error());
    // All rows of one import share this title, which names the symbol, unlike the fixed title used
    // for pasted scenes.
    std::string title = "Imported \u201C";
    title += name;
    title += "\u201D with warnings";
    std::vector<OrvaneWarning> warnings;
    for (auto& text : texts)
        warnings.push_back({title, std::move(text)});
    return finishImport(*created, placement, viewportCenter, warnings);
}

LayoutItems ForeignImport::rootItems(const std::vector<KQFile::ModelID>& ids) const
{
    LayoutItems items;
    for (const auto& id : ids) {
        // An ID without a canvas item is skipped, so the result keeps the order of the IDs but can
        // be shorter.
        if (auto item = m_viewModel.items().item(id))
            items.push_back(std::move(item));
    }
    return items;
}

LayoutItems ForeignImport::finishImport(const std::vector<KQFile::ModelID>& createdRootIDs,
    const PastePlacement& placement, platform::Point viewportCenter,
    const std::vector<OrvaneWarning>& warnings)
{
    // Canvas items come from the view model's lookup by model ID, so it is rebuilt before the new
    // objects are placed. The second rebuild follows the placement, and the items are looked up
    // again after it rather than reused, so those selected and returned are the ones the view
    // model holds at the end.
    m_viewModel.rebuild();
    placePastedItems(m_viewModel, rootItems(createdRootIDs), placement, viewportCenter);
    m_viewModel.rebuild();
    auto items = rootItems(createdRootIDs);
    // An import that yielded no items leaves the user's tool and selection alone, though its
    // warnings are still raised below.
    if (!items.empty()) {
        m_viewModel.tools().setCurrentTool(ToolKind::select);
        m_viewModel.engine()->selection().select(items, false);
    }
    raise(m_viewModel, warnings);
    return items;
}

} // namespace OrvaneAppKit
