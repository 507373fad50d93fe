// Makes model objects of foreign content: SVG and PDF from the clipboard (read into a vector
// scene and mapped into path shapes), any read scene handed in by an importer, and SVG files that
// are the weight masters of one symbol. The objects go
// to the paste destination, stack above everything, are placed as asked and selected, and the
// select tool becomes current. Problems become warning rows raised after the objects exist; content
// that cannot be read at all creates nothing and says so. Each call is one change group. Main
// thread.
#pragma once

#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "platform/foundation/Data.h"
#include "platform/graphics/Rect.h"
#include "vector-scene/VectorDiagnostic.h"
#include "vector-scene/VectorScene.h"

#include <expected>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneAppKit {

using KQCanvasAppKit::PastePlacement;

class OrvaneViewModel;

class ForeignImport {
public:
    explicit ForeignImport(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    static constexpr const char* importedWithWarnings = "Imported with warnings";

    KQCanvasCore::LayoutItems makeItemsFromSVG(
        const platform::Data& data, const PastePlacement& placement, platform::Point viewportCenter);
    KQCanvasCore::LayoutItems makeItemsFromPDF(
        const platform::Data& data, const PastePlacement& placement, platform::Point viewportCenter);
    // The created root items; none when nothing may be added now.
    KQCanvasCore::LayoutItems makeItemsFromVectorScene(const KQVectorScene::VectorScene& scene,
        const PastePlacement& placement, bool inferHierarchy, bool flipY, platform::Point viewportCenter);
    // One to three SVG documents as the weight masters of one symbol, named after the base name
    // and each weight value ("arrow_wght700"). A failed import returns its error after closing its
    // change group; nothing is selected then.
    std::expected<KQCanvasCore::LayoutItems, MultiWeightImportError> importWeightScenes(
        const std::vector<std::pair<int, platform::Data>>& scenes, const std::string& baseName,
        const PastePlacement& placement, platform::Point viewportCenter, bool inferHierarchy);
    // The files as they are named, without inferred hierarchy.
    std::expected<KQCanvasCore::LayoutItems, MultiWeightImportError> importSVGFiles(
        const std::vector<std::pair<std::string, platform::Data>>& files, const PastePlacement& placement,
        bool strokeWidthsVaryPerWeight, platform::Point viewportCenter);
    // Rebuilds, places and selects the created roots and raises the warnings.
    KQCanvasCore::LayoutItems finishImport(const std::vector<KQFile::ModelID>& createdRootIDs,
        const PastePlacement& placement, platform::Point viewportCenter,
        const std::vector<OrvaneWarning>& warnings);

    // The scene's view box, else its declared size, fitted and centred in the 70-point square;
    // the whole square without a usable size.
    static platform::Rect fittedTarget(const KQVectorScene::VectorScene& scene);
    static OrvaneWarning warning(const KQVectorScene::VectorDiagnostic& pdfDiagnostic);
    // Announces the view model's warningsRaised with the rows, when there are any.
    static void raise(const OrvaneViewModel& viewModel, const std::vector<OrvaneWarning>& warnings);

private:
    std::expected<KQCanvasCore::LayoutItems, MultiWeightImportError> importFiles(
        const std::vector<std::pair<std::string, platform::Data>>& files, const std::string& name,
        const PastePlacement& placement, platform::Point viewportCenter, bool inferHierarchy,
        bool strokeWidthsVaryPerWeight);
    KQCanvasCore::LayoutItems rootItems(const std::vector<KQFile::ModelID>& ids) const;

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
