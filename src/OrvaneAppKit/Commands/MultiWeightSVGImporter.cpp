#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/Commands/EvenOddOutline.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/MultiWeightInference.h"
#include "OrvaneAppKit/Commands/OrvaneVectorImportMapper.h"
#include "OrvaneAppKit/Commands/WeightFilenameHint.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string_view>

namespace OrvaneAppKit {

using KQVectorScene::VectorScene;
using OrvaneCore::Weight;

namespace {

// Appended piece by piece: GCC's optimiser misreads chains of literal + temporary.
std::string joined(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const auto piece : pieces)
        text += piece;
    return text;
}

std::string stem(const std::string& fileName)
{
    const auto slash = fileName.find_last_of('/');
    std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

std::string weightName(Weight weight)
{
    switch (weight) {
    case Weight::ultralight:
        return "ultralight";
    case Weight::regular:
        return "regular";
    case Weight::black:
        break;
    }
    return "black";
}

VectorScene readScene(const platform::Data& data)
{
    return KQCanvasSVG::SVGSceneBuilder::build(
        KQCanvasSVG::SVGParser::parse(std::span(data.data(), data.size())))
        .first;
}

// Collects the outlines of a scene's shapes, on the canvas, in document order; creates nothing.
// Hidden shapes count as the mapper imports them too (with no paint), so that the outlines of
// every weight line up with the regular weight's shapes. Every outline counts as filled: what a
// weight paints does not tell its shapes apart, their structure and place do.
class OutlineCollector final : public KQVectorScene::VectorImportMapper {
public:
    std::vector<MultiWeightInference::ShapeSnapshot> snapshots;

    std::optional<KQVectorScene::VectorMapResult> map(
        const KQVectorScene::VectorGraphic& graphic, KQVectorScene::VectorImportContext& context) override
    {
        if (graphic.group())
            return KQVectorScene::VectorMapResult::handled();
        if (const auto* shape = graphic.shape()) {
            auto path = context.pathInCanvas(*shape);
            if (shape->style.fillRule == KQCanvasCore::FillRule::evenOdd) {
                path.fillRule = KQCanvasCore::FillRule::evenOdd;
                path = EvenOddOutline::nonZeroEquivalent(path);
            }
            if (!path.isEmpty()) {
                MultiWeightInference::ShapeSnapshot snapshot;
                snapshot.geometry = OrvaneCore::pathGeometryFromKQPath(path);
                snapshot.hasFill = true;
                snapshots.push_back(std::move(snapshot));
            }
            return KQVectorScene::VectorMapResult::handled();
        }
        return KQVectorScene::VectorMapResult::consumedSubtree();
    }
};

std::vector<MultiWeightInference::ShapeSnapshot> collectSnapshots(const VectorScene& scene,
    KQCanvasCore::BaseLayoutEngine& engine, const KQVectorScene::VectorReadOptions& options)
{
    OutlineCollector collector;
    (void)KQVectorScene::importVectorScene(scene, engine, options, {}, collector);
    return std::move(collector.snapshots);
}

KQVectorScene::VectorReadOptions optionsFor(const VectorScene& scene)
{
    KQVectorScene::VectorReadOptions options;
    options.target = ForeignImport::fittedTarget(scene);
    return options;
}

} // namespace

std::optional<int> MultiWeightSVGImporter::weightHint(const std::string& fileName)
{
    if (const auto hint = WeightFilenameHint::from(stem(fileName)))
        return static_cast<int>(hint->ordinal);
    return std::nullopt;
}

Weight MultiWeightSVGImporter::master(int weightValue)
{
    const std::pair<int, Weight> masters[]
        = {{100, Weight::ultralight}, {400, Weight::regular}, {900, Weight::black}};
    const auto nearest = std::ranges::min_element(
        masters, {}, [&](const auto& entry) { return std::abs(entry.first - weightValue); });
    return nearest->second;
}

std::string MultiWeightSVGImporter::suggestedName(const std::vector<File>& files)
{
    if (files.empty())
        return "untitled";
    const auto nearest = std::ranges::min_element(
        files, {}, [](const File& file) { return std::abs(weightHint(file.first).value_or(400) - 400); });
    const auto hint = WeightFilenameHint::from(stem(nearest->first));
    const std::string name = hint ? hint->strippedName : stem(nearest->first);
    return name.empty() ? "untitled" : name;
}

std::vector<KQFile::ModelID> MultiWeightSVGImporter::import(const std::vector<File>& files,
    OrvaneCore::OrvaneModelController& controller, const KQFile::ObjectDictionary& destination,
    KQCanvasCore::BaseLayoutEngine& engine, bool inferHierarchy, bool strokeWidthsVaryPerWeight,
    std::vector<std::string>& warnings)
{
    if (files.empty() || files.size() > 3)
        throw MultiWeightImportError("Between one and three SVG files can be imported as one symbol.");
    std::map<Weight, const File*> byMaster;
    for (const auto& file : files) {
        const Weight weight = master(weightHint(file.first).value_or(400));
        if (!byMaster.emplace(weight, &file).second)
            throw MultiWeightImportError(
                joined({"Two of the files are for the ", weightName(weight), " weight."}));
    }
    const auto regularEntry = byMaster.find(Weight::regular);
    const File& base = regularEntry != byMaster.end() ? *regularEntry->second : *byMaster.begin()->second;
    std::optional<VectorScene> baseScene;
    try {
        baseScene = readScene(base.second);
    } catch (const std::exception& error) {
        throw MultiWeightImportError(
            joined({"\u201C", base.first, "\u201D can\u2019t be read: ", error.what()}));
    }

    OrvaneVectorImportMapper mapper(
        controller, destination, inferHierarchy, strokeWidthsVaryPerWeight, controller.nextTopZOrder());
    try {
        return importWeights(byMaster, base, *baseScene, mapper, controller, engine, warnings);
    } catch (...) {
        // The error is shown to the user as the import's outcome: the document must not keep half of
        // what the import created.
        removeCreatedObjects(controller, mapper);
        throw;
    }
}

void MultiWeightSVGImporter::removeCreatedObjects(
    OrvaneCore::OrvaneModelController& controller, const OrvaneVectorImportMapper& mapper)
{
    // Shapes before groups, innermost groups first, so that no deletion depends on delete rules.
    for (const auto& id : mapper.createdShapeIDs()) {
        if (auto shape = controller.shapes()->objectWithID(id))
            controller.shapes()->deleteObject(shape);
    }
    const auto& groups = mapper.createdGroupIDs();
    for (auto id = groups.rbegin(); id != groups.rend(); ++id) {
        if (auto group = controller.groups()->objectWithID(*id))
            controller.groups()->deleteObject(group);
    }
}

std::vector<KQFile::ModelID> MultiWeightSVGImporter::importWeights(
    const std::map<Weight, const File*>& byMaster, const File& base, const VectorScene& baseScene,
    OrvaneVectorImportMapper& mapper, OrvaneCore::OrvaneModelController& controller,
    KQCanvasCore::BaseLayoutEngine& engine, std::vector<std::string>& warnings)
{
    (void)KQVectorScene::importVectorScene(baseScene, engine, optionsFor(baseScene), {}, mapper);
    warnings.insert(warnings.end(), mapper.warnings().begin(), mapper.warnings().end());

    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    for (const auto& id : mapper.createdShapeIDs()) {
        if (auto shape = controller.shapes()->objectWithID(id))
            shapes.push_back(std::move(shape));
    }
    if (byMaster.size() < 2)
        return mapper.createdRootIDs();
    // The regular outlines as the other weights are read, so that both sides are matched alike.
    const auto reference = collectSnapshots(baseScene, engine, optionsFor(baseScene));
    if (reference.size() != shapes.size())
        return mapper.createdRootIDs();

    // Per other weight: for each created shape, its outline in that weight's file.
    std::map<Weight, std::vector<OrvaneCore::PathGeometry>> outlines;
    for (const auto& [weight, file] : byMaster) {
        if (file == &base || weight == Weight::regular)
            continue;
        std::vector<MultiWeightInference::ShapeSnapshot> snapshots;
        try {
            const auto scene = readScene(file->second);
            snapshots = collectSnapshots(scene, engine, optionsFor(scene));
        } catch (const std::exception& error) {
            warnings.push_back(joined({"\u201C", file->first, "\u201D can\u2019t be read (", error.what(),
                "); the ", weightName(weight), " weight keeps the regular outlines."}));
            continue;
        }
        if (snapshots.size() != shapes.size()) {
            warnings.push_back(joined({"\u201C", file->first, "\u201D has a different number of shapes; the ",
                weightName(weight), " weight keeps the regular outlines."}));
            continue;
        }
        const auto matched = MultiWeightInference::correspondence(reference, snapshots);
        if (!matched) {
            warnings.push_back(joined({"The shapes of \u201C", file->first,
                "\u201D can\u2019t be matched with the regular ones; the ", weightName(weight),
                " weight keeps the regular outlines."}));
            continue;
        }
        auto& perShape = outlines[weight];
        for (const std::size_t index : *matched)
            perShape.push_back(snapshots[index].geometry);
    }
    if (outlines.empty())
        return mapper.createdRootIDs();

    std::size_t unmatched = 0;
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        auto& shape = *shapes[index];
        const OrvaneCore::ShapeGeometry stored = shape.geometry();
        const auto* regular = stored.as<OrvaneCore::PathGeometry>();
        if (!regular)
            continue;
        std::vector<std::pair<Weight, OrvaneCore::PathGeometry>> geometries {{Weight::regular, *regular}};
        for (const auto& [weight, perShape] : outlines)
            geometries.emplace_back(weight, perShape[index]);
        // One node structure for every weight, so that the masters interpolate; outlines drawn
        // with different nodes are aligned first.
        const auto compatible = MultiWeightInference::compatibleGeometries(geometries, Weight::regular);
        if (!compatible) {
            ++unmatched;
            continue;
        }
        // The regular outline first: the other weights are kept in its structure.
        shape.setLinkGeometryAcrossWeightsFlag(false);
        shape.setGeometry(OrvaneCore::ShapeGeometry::path(compatible->at(Weight::regular)), Weight::regular);
        for (const auto& [weight, geometry] : *compatible) {
            if (weight != Weight::regular)
                shape.setGeometry(OrvaneCore::ShapeGeometry::path(geometry), weight);
        }
    }
    if (unmatched > 0) {
        warnings.push_back(joined({std::to_string(unmatched),
            unmatched == 1 ? " shape's outlines don\u2019t" : " shapes\u2019 outlines don\u2019t",
            " correspond point for point across the files; ", unmatched == 1 ? "it keeps" : "they keep",
            " the regular outline at every weight."}));
    }
    return mapper.createdRootIDs();
}

} // namespace OrvaneAppKit
