/*
 * Turns one to three SVG files into a single set of shapes in the document, with each file
 * supplying the look of one weight. A lone file goes straight through the mapper. Several files
 * are first read into scratch models, which yields path snapshots, group placements and an ink
 * score per file; these order the files, give each a weight and pair their shapes with those of a
 * reference file. Only then is the reference scene imported into the document, and the other
 * files' outlines, stroke widths and group placements are laid over it by index. The index is
 * therefore the shared key: snapshots, correspondences and the mapper's created shapes must line
 * up. A failure after writing has begun ends in the removal of everything the mapper created.
 */
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/Commands/ImportPlacement.h"
#include "OrvaneAppKit/Commands/MultiWeightInference.h"
#include "OrvaneAppKit/Commands/OrvaneVectorImportMapper.h"
#include "OrvaneAppKit/Commands/WeightFilenameHint.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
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
    // Only the last extension goes: "icons/bell.fill.svg" gives "bell.fill". A name whose only dot
    // comes first, such as ".svg", is kept whole, since cutting there would leave nothing.
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// The SVG reader reports by throwing; the import returns what it says as unreadable.
std::expected<VectorScene, MultiWeightImportError> readScene(const platform::Data& data)
{
    try {
        return KQCanvasSVG::SVGSceneBuilder::build(
            KQCanvasSVG::SVGParser::parse(std::span(data.data(), data.size())))
            .first;
    } catch (const std::exception& error) {
        return std::unexpected(MultiWeightImportError::unreadable(error.what()));
    }
}

KQVectorScene::VectorReadOptions optionsFor(const VectorScene& scene)
{
    KQVectorScene::VectorReadOptions options;
    // The offset is worked out from the scene itself, so each file of a multi-file import gets its
    // own.
    options.target = importPlacementOffset(scene);
    return options;
}

// Errors of the walk itself never fail an import: what the mapper made counts. A file past the
// import budget does fail, the caller removing what was made.
std::expected<void, MultiWeightImportError> importSwallowingErrors(const VectorScene& scene,
    KQCanvasCore::BaseLayoutEngine& engine, OrvaneVectorImportMapper& mapper, const std::string& name)
{
    try {
        (void)KQVectorScene::importVectorScene(scene, engine, optionsFor(scene), {}, mapper);
    } catch (const std::exception&) {
    }
    // Asked after the try block, so the reason is found whether the walk returned or threw.
    // Objects already made are still in the model at this point.
    if (const auto& reason = mapper.tooComplex())
        return std::unexpected(MultiWeightImportError::tooComplex(name, *reason));
    return {};
}

// One file of a multi-file import, read and imported into a model of its own.
struct MultiWeightFile {
    const MultiWeightSVGImporter::File* file = nullptr;
    std::string name;
    std::optional<WeightFilenameHint> hint;
    // Kept after reading because the reference file's scene is imported a second time, into the
    // document, without being parsed again.
    VectorScene scene;
    // In the order the mapper created the shapes. The correspondences index into this list, so it
    // must not be reordered.
    std::vector<MultiWeightInference::ShapeSnapshot> snapshots;
    // Where each group the file makes is placed, in the order they were made.
    std::vector<OrvaneCore::GroupWeightValue> groups;
    // Orders the files only when their names do not.
    double inkScore = 0;
    // A placeholder until the files have been sorted; the import then gives each file a different
    // weight.
    Weight weight = Weight::regular;
};

// The shapes as the document's import makes them, through the same mapper, so that both sides
// of the matching see the same outlines in the same containers.
std::expected<MultiWeightFile, MultiWeightImportError> readWeightFile(
    const MultiWeightSVGImporter::File& file, KQCanvasCore::BaseLayoutEngine& engine)
{
    // Nothing here reaches the document: the shapes live in the scratch model, and only copied
    // geometry, stroke widths, placements and the scene leave the function.
    MultiWeightFile read;
    read.file = &file;
    read.name = stem(file.first);
    auto scene = readScene(file.second);
    if (!scene)
        return std::unexpected(std::move(scene.error()));
    read.scene = std::move(*scene);
    auto scratch = OrvaneCore::OrvaneModelController::create();
    {
        OrvaneVectorImportMapper mapper(*scratch, {}, false, true, scratch->nextTopZOrder());
        if (auto imported = importSwallowingErrors(read.scene, engine, mapper, read.name); !imported)
            return std::unexpected(std::move(imported.error()));
        for (const auto& id : mapper.createdShapeIDs()) {
            const auto shape = scratch->shapes()->objectWithID(id);
            if (!shape)
                continue;
            const OrvaneCore::ShapeGeometry geometry = shape->geometry();
            const auto* path = geometry.as<OrvaneCore::PathGeometry>();
            // Shapes that are not paths are left out, so the snapshots can be fewer than the
            // created shapes. The import compares the two counts again before it relies on their
            // indices.
            if (!path)
                continue;
            MultiWeightInference::ShapeSnapshot snapshot;
            snapshot.geometry = *path;
            snapshot.hasFill = shape->hasFill();
            snapshot.hasStroke = shape->hasStroke();
            // Stays empty for a shape without a stroke, which later reads as "no width known at
            // this weight" and not as a width of zero.
            if (snapshot.hasStroke)
                snapshot.strokeWidth = shape->stroke().width().regular;
            read.snapshots.push_back(std::move(snapshot));
        }
        for (const auto& id : mapper.createdGroupIDs()) {
            if (const auto group = scratch->groups()->objectWithID(id))
                read.groups.push_back({group->offset(), group->scale(), group->baseTransform()});
        }
    }
    // A file that yields shapes but no paths also fails here, as there would be no outline to
    // match.
    if (read.snapshots.empty())
        return std::unexpected(MultiWeightImportError::nothingImportable(read.name));
    read.hint = WeightFilenameHint::from(read.name);
    read.inkScore = MultiWeightInference::inkScore(read.snapshots);
    return read;
}

// Expects the scores in ascending order, as the sort leaves them. Up to a score of 1 the tolerance
// is a fixed 0.001, above it a thousandth of the heavier score: 200 and 200.1 tie (0.1 against
// 0.2001), 200 and 201 do not.
bool inkTies(double lighter, double heavier)
{
    const double difference = heavier - lighter;
    return heavier <= 1 ? difference <= 0.001 : difference <= heavier * 0.001;
}

// Compares the shapes position by position and without tolerance. Files that tie in ink but pass
// this test can go in either order, so the tie need not stop the import.
bool sameArtwork(const MultiWeightFile& a, const MultiWeightFile& b)
{
    if (a.snapshots.size() != b.snapshots.size())
        return false;
    for (std::size_t index = 0; index < a.snapshots.size(); ++index) {
        const auto& x = a.snapshots[index];
        const auto& y = b.snapshots[index];
        if (!(x.geometry == y.geometry) || x.hasFill != y.hasFill || x.hasStroke != y.hasStroke
            || x.strokeWidth != y.strokeWidth)
            return false;
    }
    return true;
}

// Writes directly to the document, so both failures after the mapper exists take back what it
// made. A read failure comes earlier and has nothing to undo.
std::expected<std::vector<KQFile::ModelID>, MultiWeightImportError> importOneFile(
    const MultiWeightSVGImporter::File& file, OrvaneCore::OrvaneModelController& controller,
    const KQFile::ObjectDictionary& destination, KQCanvasCore::BaseLayoutEngine& engine, bool inferHierarchy,
    bool strokeWidthsVaryPerWeight, std::vector<std::string>& warnings)
{
    const auto scene = readScene(file.second);
    if (!scene)
        return std::unexpected(scene.error());
    OrvaneVectorImportMapper mapper(
        controller, destination, inferHierarchy, strokeWidthsVaryPerWeight, controller.nextTopZOrder());
    if (auto imported = importSwallowingErrors(*scene, engine, mapper, stem(file.first)); !imported) {
        MultiWeightSVGImporter::removeCreatedObjects(controller, mapper);
        return std::unexpected(std::move(imported.error()));
    }
    // Added before the check for roots, so the caller receives the mapper's warnings even when the
    // file turns out to hold nothing importable.
    warnings.insert(warnings.end(), mapper.warnings().begin(), mapper.warnings().end());
    if (mapper.createdRootIDs().empty()) {
        MultiWeightSVGImporter::removeCreatedObjects(controller, mapper);
        return std::unexpected(MultiWeightImportError::nothingImportable(stem(file.first)));
    }
    return mapper.createdRootIDs();
}

// A t of 0 gives a and 1 gives b: offsets of 10 and 30 at 0.25 give 15. Rotation and shear are
// mixed as plain numbers, component by component, and whatever is not mixed stays as in a.
OrvaneCore::GroupWeightValue interpolated(
    const OrvaneCore::GroupWeightValue& a, const OrvaneCore::GroupWeightValue& b, double t)
{
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    OrvaneCore::GroupWeightValue value = a;
    value.offset = {mix(a.offset.x, b.offset.x), mix(a.offset.y, b.offset.y)};
    value.scale = {mix(a.scale.width, b.scale.width), mix(a.scale.height, b.scale.height)};
    value.transform.rotation = mix(a.transform.rotation, b.transform.rotation);
    value.transform.shearX = mix(a.transform.shearX, b.transform.shearX);
    value.transform.shearY = mix(a.transform.shearY, b.transform.shearY);
    return value;
}

// The small tolerance keeps rounding differences between two files from counting as a separate
// placement, which would unlink the group's weights for no visible gain.
bool samePlacement(const OrvaneCore::GroupWeightValue& a, const OrvaneCore::GroupWeightValue& b)
{
    const auto near = [](double x, double y) { return std::abs(x - y) <= 1e-6; };
    return near(a.offset.x, b.offset.x) && near(a.offset.y, b.offset.y) && near(a.scale.width, b.scale.width)
        && near(a.scale.height, b.scale.height) && near(a.transform.rotation, b.transform.rotation)
        && near(a.transform.shearX, b.transform.shearX) && near(a.transform.shearY, b.transform.shearY);
}

// The groups the mapper made, placed at each weight as that weight's file places them: a shape's
// outline at a weight is read relative to its group in that weight's file, so the group must sit
// where that file puts it for the outline to land where the file draws it. Groups pair up in the
// order they were made; a file that makes a different number of them cannot be paired, and its
// weight keeps the regular placement.
void applyGroupPlacements(const std::vector<MultiWeightFile>& files, bool hasRegular, double t,
    const OrvaneVectorImportMapper& mapper, OrvaneCore::OrvaneModelController& controller)
{
    const auto& ids = mapper.createdGroupIDs();
    // With equal counts, entry i of the file's list belongs to created group i. This test must
    // come before any use of file.groups[index], which is otherwise out of range.
    const auto pairs = [&](const MultiWeightFile& file) { return file.groups.size() == ids.size(); };
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const auto group = controller.groups()->objectWithID(ids[index]);
        if (!group)
            continue;
        OrvaneCore::GroupWeightValue regular {group->offset(), group->scale(), group->baseTransform()};
        // Without a regular file the group was made from the lightest file, so its base placement
        // is replaced by one between the lightest and the heaviest. If either cannot be paired,
        // the placement the mapper gave it stays.
        if (!hasRegular && pairs(files.front()) && pairs(files.back())) {
            regular = interpolated(files.front().groups[index], files.back().groups[index], t);
            group->setOffset(regular.offset);
            group->setScale(regular.scale);
            group->setBaseTransform(regular.transform);
        }
        std::vector<std::pair<Weight, OrvaneCore::GroupWeightValue>> overrides;
        for (const auto& file : files) {
            // Compared with the regular placement as just settled, so a weight gets a value of its
            // own only where it really differs. The regular weight needs none, being the base
            // itself.
            if (file.weight != Weight::regular && pairs(file) && !samePlacement(file.groups[index], regular))
                overrides.emplace_back(file.weight, file.groups[index]);
        }
        if (overrides.empty())
            continue;
        // Reached only when some weight differs; a group placed alike in every file keeps its
        // link. The link comes off before the values for single weights are written.
        group->setLinkGeometryAcrossWeights(false);
        for (const auto& [weight, value] : overrides) {
            group->setOffsetOnly(value.offset, weight);
            group->setScaleOnly(value.scale, weight);
            group->setTransformOnly(value.transform, weight);
        }
    }
}

// The shapes the mapper made, given the other files' outlines and stroke widths at their weights.
std::expected<void, MultiWeightImportError> applyWeights(const std::vector<MultiWeightFile>& files,
    std::size_t referenceIndex, const std::vector<MultiWeightInference::Correspondence>& matches,
    const OrvaneVectorImportMapper& mapper, OrvaneCore::OrvaneModelController& controller)
{
    const MultiWeightFile& reference = files[referenceIndex];
    const bool hasRegular = std::ranges::any_of(
        files, [](const MultiWeightFile& file) { return file.weight == Weight::regular; });
    // Where the regular weight lies between the lightest file (0) and the heaviest (1). It matters
    // only without a regular file, which happens only with two files taken as ultralight and
    // black. Halfway is used when the names give no usable scale.
    double t = 0.5;
    const bool byHint
        = std::ranges::all_of(files, [](const MultiWeightFile& file) { return file.hint.has_value(); });
    // Requiring the last ordinal to be greater also keeps the division below from having a zero
    // divisor.
    if (byHint && files.back().hint->ordinal > files.front().hint->ordinal) {
        const double lo = files.front().hint->ordinal;
        const double hi = files.back().hint->ordinal;
        // Names giving 200 and 700 put regular at (400 - 200) / (700 - 200) = 0.4, a little nearer
        // the lighter file. The clamp keeps the result between the two drawings, so nothing is
        // extrapolated.
        t = std::clamp((400 - lo) / (hi - lo), 0.0, 1.0);
    }
    applyGroupPlacements(files, hasRegular, t, mapper, controller);
    // The alignment of outlines does not say which file it failed on, so the error names the
    // reference and the first file that is not the reference.
    const std::string* firstOther = nullptr;
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (index != referenceIndex) {
            firstOther = &files[index].name;
            break;
        }
    }

    const auto& ids = mapper.createdShapeIDs();
    // Shape i in the document is snapshot i of the reference; the caller has checked that the
    // counts agree. A failure partway leaves earlier shapes already changed and relies on the
    // caller to remove them all.
    for (std::size_t shapeIndex = 0; shapeIndex < ids.size(); ++shapeIndex) {
        const auto shape = controller.shapes()->objectWithID(ids[shapeIndex]);
        if (!shape)
            continue;
        const OrvaneCore::ShapeGeometry stored = shape->geometry();
        if (!stored.as<OrvaneCore::PathGeometry>())
            continue;
        std::vector<std::pair<Weight, OrvaneCore::PathGeometry>> pairs;
        // The correspondence translates a reference index into the file's own: with {2, 0, 1},
        // reference shape 0 takes its outline from that file's snapshot 2.
        for (std::size_t fileIndex = 0; fileIndex < files.size(); ++fileIndex)
            pairs.emplace_back(
                files[fileIndex].weight, files[fileIndex].snapshots[matches[fileIndex][shapeIndex]].geometry);
        // The result is keyed by weight, which works because no two files share one. All its
        // outlines have the same node structure, which the interpolation and the transplant below
        // depend on.
        const auto compatible = MultiWeightInference::compatibleGeometries(pairs, reference.weight);
        if (!compatible)
            return std::unexpected(MultiWeightImportError::topologyMismatch(
                reference.name, firstOther ? *firstOther : reference.name));
        const OrvaneCore::PathGeometry regular = hasRegular
            ? compatible->at(Weight::regular)
            : MultiWeightInference::interpolate(
                compatible->at(files.front().weight), compatible->at(files.back().weight), t);
        // Stored even when a regular file exists, because aligning the outlines may have changed
        // the node structure the mapper first wrote, and the other weights must match it.
        shape->setGeometry(OrvaneCore::ShapeGeometry::path(regular));
        std::vector<std::pair<Weight, OrvaneCore::PathGeometry>> overrides;
        for (const auto& file : files) {
            if (file.weight == Weight::regular)
                continue;
            // The weight's positions are put onto the regular outline's nodes, so the override
            // differs from the regular in position only. Deviations up to 0.001 are dropped, and
            // the shape then keeps following its regular outline at that weight.
            auto conformed = MultiWeightInference::transplantPositions(regular, compatible->at(file.weight));
            if (MultiWeightInference::maximumDeviation(regular, conformed) > 0.001)
                overrides.emplace_back(file.weight, std::move(conformed));
        }
        if (!overrides.empty()) {
            // As with groups, the link comes off before any outline for a single weight is set,
            // and only if there is one to set.
            shape->setLinkGeometryAcrossWeights(false);
            for (const auto& [weight, geometry] : overrides)
                shape->setGeometry(OrvaneCore::ShapeGeometry::path(geometry), weight);
        }

        if (!shape->hasStroke())
            continue;
        auto stroke = shape->stroke();
        // Empty in two cases: no file has this weight, or the matching shape in that file has no
        // stroke.
        const auto widthAt = [&](Weight weight) -> std::optional<double> {
            for (std::size_t fileIndex = 0; fileIndex < files.size(); ++fileIndex) {
                if (files[fileIndex].weight == weight)
                    return files[fileIndex].snapshots[matches[fileIndex][shapeIndex]].strokeWidth;
            }
            return std::nullopt;
        };
        double regularWidth = stroke.width().regular;
        const auto ultralightWidth = widthAt(Weight::ultralight);
        const auto blackWidth = widthAt(Weight::black);
        // The same t as for the outlines, so width and shape agree: widths 1 and 5 at 0.4 give a
        // regular width of 2.6. If either side lacks a width, the one from the imported reference
        // shape stays.
        if (!hasRegular && ultralightWidth && blackWidth)
            regularWidth = *ultralightWidth + (*blackWidth - *ultralightWidth) * t;
        // A weight without a width of its own takes the regular one. With regular and black files
        // only, ultralight therefore strokes like regular.
        const double u = ultralightWidth.value_or(regularWidth);
        const double b = blackWidth.value_or(regularWidth);
        // A stroke that is practically the same at all three weights is left as the mapper made
        // it.
        if (std::max(std::abs(u - regularWidth), std::abs(b - regularWidth)) > 0.001) {
            stroke.setWidth(OrvaneCore::Weighted<double>(true, u, regularWidth, b));
            shape->setStroke(stroke);
        }
    }
    return {};
}

} // namespace

MultiWeightImportError MultiWeightImportError::unreadable(std::string readerMessage)
{
    return {Kind::unreadable, std::move(readerMessage)};
}

MultiWeightImportError MultiWeightImportError::tooManyFiles(std::size_t count)
{
    return {Kind::tooManyFiles,
        joined({"A multi-weight import can use at most three SVG files (Orvane symbols carry three ",
            "weight masters: Ultralight, Regular, and Black) \u2014 ", std::to_string(count),
            " were selected."})};
}

MultiWeightImportError MultiWeightImportError::nothingImportable(std::string fileName)
{
    return {
        Kind::nothingImportable, joined({"\u201C", fileName, "\u201D contains nothing Orvane can import."})};
}

MultiWeightImportError MultiWeightImportError::shapeCountMismatch(
    std::string nameA, std::size_t countA, std::string nameB, std::size_t countB)
{
    // The noun follows the first count only ("1 importable shape", "3 importable shapes"); the
    // second count stands without one.
    return {Kind::shapeCountMismatch,
        joined({"These SVGs don't look like weights of the same icon: \u201C", nameA, "\u201D has ",
            std::to_string(countA), " importable ", countA == 1 ? "shape" : "shapes", " but \u201C", nameB,
            "\u201D has ", std::to_string(countB), "."})};
}

// Serves two failures: shapes that cannot be paired between files, and paired shapes whose
// outlines cannot be brought to one node structure.
MultiWeightImportError MultiWeightImportError::topologyMismatch(std::string nameA, std::string nameB)
{
    return {Kind::topologyMismatch,
        joined({"The shapes in \u201C", nameA, "\u201D and \u201C", nameB,
            "\u201D couldn't be matched up: their outlines have ",
            "different structures (subpaths, points, or curves), so they can't share one linked ",
            "point topology across weights."}),
        "Multi-weight import needs every weight drawn with the same structure. You can still import the "
        "files individually."};
}

// The names are neighbours in ink order whose scores are too close to rank, though their artwork
// differs.
MultiWeightImportError MultiWeightImportError::ambiguousWeightOrder(std::string nameA, std::string nameB)
{
    return {Kind::ambiguousWeightOrder,
        joined({"Couldn't tell which of \u201C", nameA, "\u201D and \u201C", nameB,
            "\u201D is the heavier weight."}),
        "Include a weight in each filename (for example \u201C-regular\u201D / \u201C-bold\u201D, or "
        "\u201Cwght400\u201D) and try again."};
}

MultiWeightImportError MultiWeightImportError::tooComplex(std::string fileName, std::string reason)
{
    // The reason is set inside the sentence, which adds the closing period itself, so it should
    // come without one.
    return {Kind::tooComplex, joined({"\u201C", fileName, "\u201D is too complex to import: ", reason, "."}),
        "Simplify the artwork in a drawing program, or split it into several files, and try again."};
}

std::optional<int> MultiWeightSVGImporter::weightHint(const std::string& fileName)
{
    if (const auto hint = WeightFilenameHint::from(stem(fileName)))
        return static_cast<int>(hint->ordinal);
    return std::nullopt;
}

// Both limits belong to the outer weights: 250 is ultralight, 251 to 599 regular, 600 black.
// Different values can share a weight, 300 and 500 for instance, so callers must handle
// collisions.
Weight MultiWeightSVGImporter::master(int weightValue)
{
    if (weightValue <= 250)
        return Weight::ultralight;
    if (weightValue >= 600)
        return Weight::black;
    return Weight::regular;
}

std::string MultiWeightSVGImporter::suggestedName(const std::vector<File>& files)
{
    if (files.empty())
        return "untitled";
    const std::string first = stem(files.front().first);
    if (files.size() == 1)
        return first;
    std::optional<WeightFilenameHint> nearest;
    for (const auto& file : files) {
        auto hint = WeightFilenameHint::from(stem(file.first));
        // One file without a weight in its name is enough to fall back to the first file's full
        // name.
        if (!hint)
            return first;
        // The strict comparison keeps the earlier file on a tie: 300 and 500 are equally far from
        // 400, so whichever was listed first supplies the name.
        if (!nearest || std::abs(hint->ordinal - 400) < std::abs(nearest->ordinal - 400))
            nearest = std::move(hint);
    }
    // Some hint is always held here, as the list is not empty and every file had one. If removing
    // the weight leaves no name, the first file's full name is used.
    return nearest->strippedName.empty() ? first : nearest->strippedName;
}

// Works in two stages. Reading, ordering and matching leave the document alone, so those failures
// simply return; once the mapper writes to the document, every failure passes through
// removeCreatedObjects. No files is a success with an empty result.
std::expected<std::vector<KQFile::ModelID>, MultiWeightImportError> MultiWeightSVGImporter::import(
    const std::vector<File>& files, OrvaneCore::OrvaneModelController& controller,
    const KQFile::ObjectDictionary& destination, KQCanvasCore::BaseLayoutEngine& engine, bool inferHierarchy,
    bool strokeWidthsVaryPerWeight, std::vector<std::string>& warnings)
{
    if (files.size() > 3)
        return std::unexpected(MultiWeightImportError::tooManyFiles(files.size()));
    if (files.empty())
        return {};
    // One file needs no ordering or matching. Only this path honours strokeWidthsVaryPerWeight;
    // with several files the mapper is always told true.
    if (files.size() == 1)
        return importOneFile(files.front(), controller, destination, engine, inferHierarchy,
            strokeWidthsVaryPerWeight, warnings);

    std::vector<MultiWeightFile> read;
    for (const auto& file : files) {
        auto weightFile = readWeightFile(file, engine);
        if (!weightFile)
            return std::unexpected(std::move(weightFile.error()));
        read.push_back(std::move(*weightFile));
    }

    // Ordered lightest first: by the names when each names a different weight, else by ink.
    bool byHint
        = std::ranges::all_of(read, [](const MultiWeightFile& file) { return file.hint.has_value(); });
    // Two files with the same ordinal make names useless for the order, so all files then go by
    // ink, including those whose names are distinct.
    for (std::size_t a = 0; byHint && a < read.size(); ++a) {
        for (std::size_t b = a + 1; b < read.size(); ++b) {
            if (read[a].hint->ordinal == read[b].hint->ordinal)
                byHint = false;
        }
    }
    if (byHint) {
        std::ranges::sort(read, {}, [](const MultiWeightFile& file) { return file.hint->ordinal; });
    } else {
        // A stable sort keeps files with equal scores, such as identical artwork, in the order the
        // caller gave them.
        std::ranges::stable_sort(read, {}, &MultiWeightFile::inkScore);
        // In sorted order the closest scores are next to each other, so checking neighbours is
        // enough.
        for (std::size_t index = 0; index + 1 < read.size(); ++index) {
            if (inkTies(read[index].inkScore, read[index + 1].inkScore)
                && !sameArtwork(read[index], read[index + 1]))
                return std::unexpected(
                    MultiWeightImportError::ambiguousWeightOrder(read[index].name, read[index + 1].name));
        }
    }

    // Indexed by the number of files less one, lightest first: two files become regular and black,
    // three become ultralight, regular and black.
    static const std::vector<std::vector<Weight>> positional {{Weight::regular},
        {Weight::regular, Weight::black}, {Weight::ultralight, Weight::regular, Weight::black}};
    std::vector<Weight> weights = positional[read.size() - 1];
    // Names decide the weights only if each file lands on a different one. 100 and 900 give
    // ultralight and black, with regular interpolated later; 300 and 500 would both be regular, so
    // the positional weights are used instead.
    if (byHint) {
        std::vector<Weight> classes;
        for (const auto& file : read)
            classes.push_back(master(static_cast<int>(file.hint->ordinal)));
        auto unique = classes;
        // Sorted because adjacent_find sees only neighbouring duplicates. The work is done on a
        // copy, as classes must stay in file order to be assigned by index.
        std::ranges::sort(unique);
        if (std::ranges::adjacent_find(unique) == unique.end())
            weights = classes;
    }
    for (std::size_t index = 0; index < read.size(); ++index)
        read[index].weight = weights[index];

    // The regular file if there is one, else the first and so lightest. Its scene is the one built
    // in the document.
    std::size_t referenceIndex = 0;
    for (std::size_t index = 0; index < read.size(); ++index) {
        if (read[index].weight == Weight::regular) {
            referenceIndex = index;
            break;
        }
    }
    const MultiWeightFile& reference = read[referenceIndex];
    std::vector<MultiWeightInference::Correspondence> matches;
    // The reference is matched with itself as well, so that matches has one entry per file and can
    // share the index of read. Counts are compared first to report a difference as such and not as
    // a mismatch of outlines.
    for (const auto& file : read) {
        if (file.snapshots.size() != reference.snapshots.size())
            return std::unexpected(MultiWeightImportError::shapeCountMismatch(
                reference.name, reference.snapshots.size(), file.name, file.snapshots.size()));
        auto matched = MultiWeightInference::correspondence(reference.snapshots, file.snapshots);
        if (!matched)
            return std::unexpected(MultiWeightImportError::topologyMismatch(reference.name, file.name));
        matches.push_back(std::move(*matched));
    }

    // From here on the document changes; a failure takes back what was made.
    auto shapesGroup = controller.shapes()->openChangeGroup();
    OrvaneVectorImportMapper mapper(
        controller, destination, inferHierarchy, true, controller.nextTopZOrder());
    std::expected<void, MultiWeightImportError> written;
    try {
        written = importSwallowingErrors(reference.scene, engine, mapper, reference.name);
        // The mapper's list may include shapes that the snapshots skipped for not being paths.
        // Unequal counts would shift the indices and give shapes the outlines of others, so the
        // import stops.
        if (written && mapper.createdShapeIDs().size() != reference.snapshots.size())
            written = std::unexpected(MultiWeightImportError::nothingImportable(reference.name));
        if (written)
            written = applyWeights(read, referenceIndex, matches, mapper, controller);
    } catch (...) {
        // Not a failure of the files (memory, a broken invariant): the document is still put back.
        removeCreatedObjects(controller, mapper);
        throw;
    }
    if (!written) {
        removeCreatedObjects(controller, mapper);
        return std::unexpected(std::move(written.error()));
    }
    shapesGroup.close();
    // Only a completed import hands on warnings, and only those of the reference scene; the ones
    // raised while reading into scratch models are dropped.
    warnings.insert(warnings.end(), mapper.warnings().begin(), mapper.warnings().end());
    return mapper.createdRootIDs();
}

// Each object is looked up again by its identifier before deletion, so one already removed by an
// earlier pass is skipped.
void MultiWeightSVGImporter::removeCreatedObjects(
    OrvaneCore::OrvaneModelController& controller, const OrvaneVectorImportMapper& mapper)
{
    // Shapes before containers, so that no deletion depends on delete rules. Text shapes are not
    // among the created shapes: they are found as roots or as children of created containers.
    for (const auto& id : mapper.createdRootIDs()) {
        // Roots can be containers too. Those are not found among the shapes and are left to the
        // passes below.
        if (auto shape = controller.shapes()->objectWithID(id))
            controller.shapes()->deleteObject(shape);
    }
    for (const auto& shape : controller.shapes()->all()) {
        const auto group = shape->parentGroup();
        const auto clip = shape->clipMask();
        const auto created = [&](const std::vector<KQFile::ModelID>& ids, const KQFile::ModelID& id) {
            return std::ranges::find(ids, id) != ids.end();
        };
        // Looking at the direct parent is enough for nested containers, since each created
        // container is itself in one of these lists.
        if ((group && created(mapper.createdGroupIDs(), group->id()))
            || (clip && created(mapper.createdClipMaskIDs(), clip->id())))
            controller.shapes()->deleteObject(shape);
    }
    for (const auto& id : mapper.createdShapeIDs()) {
        if (auto shape = controller.shapes()->objectWithID(id))
            controller.shapes()->deleteObject(shape);
    }
    // The latest container first: it is the innermost of those nested in each other.
    const auto& groups = mapper.createdGroupIDs();
    for (auto entry = groups.rbegin(); entry != groups.rend(); ++entry) {
        if (auto group = controller.groups()->objectWithID(*entry))
            controller.groups()->deleteObject(group);
    }
    const auto& clips = mapper.createdClipMaskIDs();
    for (auto entry = clips.rbegin(); entry != clips.rend(); ++entry) {
        if (auto clip = controller.clipMasks()->objectWithID(*entry))
            controller.clipMasks()->deleteObject(clip);
    }
}

} // namespace OrvaneAppKit
