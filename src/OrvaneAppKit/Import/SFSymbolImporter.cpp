/*
 * Turns the SVG text of a symbol template into a variant with layers and shapes in the document
 * model. The text is checked cheaply, parsed, and its style rules read; a template with a layer
 * tree then takes one path and any other the classic path. Both paths pick a primary weight,
 * collect the outlines of the other weights, and fail if there is no artwork before they prepare
 * the destination, so such a failure makes no variant. Shapes are built from the primary outlines,
 * and other weights are stored only where they differ.
 */
#include "OrvaneAppKit/Import/SFSymbolImporter.h"

#include "KQCanvasSVG/SVGParser.h"
#include "OrvaneAppKit/Import/TemplateSheet.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/ShapeGeometryMatching.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UTF8.h"
#include "vector-scene/VectorElement.h"

#include <exception>
#include <optional>
#include <set>

namespace OrvaneAppKit {

using OrvaneCore::Weight;
namespace Rules = TemplateStyleRules;

namespace {

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

OrvaneCore::Knockout noKnockoutWidth(bool enabled)
{
    return OrvaneCore::Knockout {enabled, OrvaneCore::Weighted<double> {0.0}};
}

// Only direct children count, and text or other non-element nodes are skipped. The pointers lead
// into the element's own tree, so that tree must stay alive and unmoved while they are used.
std::vector<const KQVectorScene::VectorElement*> childGroups(const KQVectorScene::VectorElement& element)
{
    std::vector<const KQVectorScene::VectorElement*> groups;
    for (const auto& child : element.children) {
        if (const auto* inner = child.element(); inner && inner->name.local() == "g")
            groups.push_back(inner);
    }
    return groups;
}

// The layer groups of the layer tree; none when it is missing or holds no group.
std::optional<std::vector<const KQVectorScene::VectorElement*>> layerTreeGroups(const TemplateDocument& doc)
{
    const auto* tree = doc.elementWithID("LayerTree");
    if (!tree)
        return std::nullopt;
    auto groups = childGroups(*tree);
    // A tree without groups counts as no tree at all, which sends the import down the classic
    // path.
    if (groups.empty())
        return std::nullopt;
    return groups;
}

// Regular wins if it qualifies, otherwise the first weight in the order of allWeights. With
// needsDrawables set, a weight whose list exists but is empty is passed over too.
std::optional<Weight> firstWeight(TemplateSheet& sheet, bool needsDrawables)
{
    auto qualifies = [&](Weight weight) {
        const auto& drawables = sheet.canonicalDrawables(weight);
        return drawables && (!needsDrawables || !drawables->empty());
    };
    if (qualifies(Weight::regular))
        return Weight::regular;
    for (const auto weight : OrvaneCore::allWeights) {
        if (qualifies(weight))
            return weight;
    }
    return std::nullopt;
}

// Joins the subpaths of all drawables into one list, in drawing order. The layer rules refer to
// positions in this list: with drawables of 2 and 3 subpaths, the first holds positions 0 and 1
// and the second 2 to 4.
std::vector<KQCanvasPaths::PathSubpath> flattened(const std::vector<TemplateDrawable>& drawables)
{
    std::vector<KQCanvasPaths::PathSubpath> subpaths;
    for (const auto& drawable : drawables) {
        auto geometry = OrvaneCore::pathGeometryFromKQPath(drawable.path);
        subpaths.insert(subpaths.end(), geometry.subpaths.begin(), geometry.subpaths.end());
    }
    return subpaths;
}

// Counts subpaths with the same conversion as flattened, so the positions agree. If the first
// drawable has 2 subpaths and the second, invisible, has 3, the result is 2, 3 and 4.
std::set<std::int64_t> invisibleSubpathIndices(const std::vector<TemplateDrawable>& drawables)
{
    std::set<std::int64_t> invisible;
    std::int64_t position = 0;
    for (const auto& drawable : drawables) {
        const auto count
            = static_cast<std::int64_t>(OrvaneCore::pathGeometryFromKQPath(drawable.path).subpaths.size());
        if (drawable.isInvisible) {
            for (std::int64_t i = 0; i < count; ++i)
                invisible.insert(position + i);
        }
        // Visible drawables move the position on as well, or later indices would point at the
        // wrong outlines.
        position += count;
    }
    return invisible;
}

// Each subpath costs one more than its nodes, so even an empty one is not free. Subpaths of 4 and
// 6 nodes give 5 + 7 = 12. This must stay the same measure as the cost in subpathsAt.
std::size_t nodeCount(const std::vector<KQCanvasPaths::PathSubpath>& subpaths)
{
    std::size_t count = 0;
    for (const auto& subpath : subpaths)
        count += subpath.nodes.size() + 1;
    return count;
}

// Index lists may repeat positions, and any number of layer groups may name the same list, so a
// small file could ask for the same large outline millions of times. The nodes copied into shapes
// are bounded by a budget a few times the template's own; repeats beyond it are left out.
struct PickBudget {
    // What may still be copied, in the units of nodeCount. One budget is shared by all layers and
    // weights of an import.
    std::size_t remaining = 0;
    bool exhausted = false;
};

// Positions out of range are skipped; order and repeats are kept.
KQCanvasPaths::PathGeometry subpathsAt(const std::vector<KQCanvasPaths::PathSubpath>& all,
    const std::vector<std::int64_t>& indices, PickBudget& budget)
{
    // With three subpaths, the indices 2, 5, 0, 2 give the subpaths 2, 0 and 2: the 5 is skipped
    // and the repeat is copied and paid for again.
    KQCanvasPaths::PathGeometry geometry;
    for (const auto index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= all.size())
            continue;
        const auto& subpath = all[static_cast<std::size_t>(index)];
        const std::size_t cost = subpath.nodes.size() + 1;
        if (cost > budget.remaining) {
            // Picking stops at the first subpath that does not fit, even if a later one would be
            // small enough. What was picked before it is kept, and the flag later leads to a
            // warning.
            budget.exhausted = true;
            break;
        }
        budget.remaining -= cost;
        geometry.subpaths.push_back(subpath);
    }
    return geometry;
}

void enableVariableRendering(OrvaneCore::DocumentModel& document)
{
    // A document that already has shading on keeps the default style it has.
    if (!document.valueDrivenShadingEnabled()) {
        document.setValueDrivenShadingEnabled(true);
        document.setVariableDefaultStyle(OrvaneCore::VariableDefaultStyle::colour);
    }
}

std::shared_ptr<OrvaneCore::LayerModel> makeLayer(OrvaneCore::OrvaneModelController& controller,
    OrvaneCore::AlternateModel& alternate, std::string name, std::int64_t zOrder)
{
    const auto colour = alternate.nextLayerColour();
    return controller.layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& layer) {
        layer.setName(std::move(name));
        layer.setAlternateID(alternate.id());
        layer.setZOrder(zOrder);
        layer.setColourRed(colour.red);
        layer.setColourGreen(colour.green);
        layer.setColourBlue(colour.blue);
    });
}

// Drops tags that only repeat the symbol's name, and role tags, since a role is stored on the
// layer instead.
std::vector<std::string> shapeTags(const std::vector<std::string>& tags, const std::string& name)
{
    return Rules::tagsWithoutRoleTags(Rules::tagsWithoutSymbolName(tags, name));
}

// Imports a template without a layer tree: each primary drawable becomes one shape, and the shapes
// are spread over layers by motion group. A drawable's position links it to its annotation, its
// shape name and its outline in the other weights.
std::expected<std::shared_ptr<OrvaneCore::VariantModel>, SFSymbolImportError> importClassic(
    TemplateSheet& sheet, const Rules::Rules& rules, OrvaneCore::OrvaneModelController& controller,
    const std::string& name, const SFSymbolImporter::Destination& destination,
    std::vector<std::string>& warnings)
{
    const Weight primary = firstWeight(sheet, false).value_or(Weight::regular);
    const auto& primaryDrawables = sheet.canonicalDrawables(primary);
    if (!primaryDrawables) {
        warnings.insert(warnings.end(), sheet.warnings().begin(), sheet.warnings().end());
        return std::unexpected(SFSymbolImportError(SFSymbolImportError::Code::noSymbols));
    }
    const auto others = sheet.otherMasterDrawables(primary);
    // Copied after the other weights are read, so that warnings raised by that reading are
    // included.
    warnings.insert(warnings.end(), sheet.warnings().begin(), sheet.warnings().end());
    auto [variant, alternate] = SFSymbolImporter::prepareDestination(destination, controller, name, sheet);

    struct Parsed {
        std::size_t index;
        KQCanvasPaths::PathGeometry geometry;
        Rules::LayerAnnotation annotation;
        std::int64_t motionGroup;
        bool isInvisible;
    };
    std::vector<Parsed> parsed;
    for (std::size_t i = 0; i < primaryDrawables->size(); ++i) {
        const auto& drawable = (*primaryDrawables)[i];
        const auto classes = Rules::classNames(*drawable.element);
        auto annotation = Rules::layerAnnotation(classes, rules);
        // A drawable that erases in some mode is not treated as invisible. It keeps its paint,
        // because its effect is on what lies below it.
        const bool invisible = drawable.isInvisible && !annotation.paint.erasesInAnyMode();
        parsed.push_back({i, OrvaneCore::pathGeometryFromKQPath(drawable.path), std::move(annotation),
            Rules::motionGroup(classes, rules), invisible});
    }

    std::size_t invisibleCount = 0;
    std::vector<std::string> clearing;
    bool anyVariable = false;
    for (const auto& layer : parsed) {
        invisibleCount += layer.isInvisible ? 1 : 0;
        if (layer.annotation.clearsInSomeModesOnly)
            clearing.push_back("Imported " + std::to_string(layer.index + 1));
        anyVariable = anyVariable || layer.annotation.isVariableStep;
    }
    Rules::appendInvisibleWarning(invisibleCount, warnings);
    Rules::appendClearsInSomeModesWarning(clearing, warnings);
    // Only an import that makes the primary variant may change settings of the whole document;
    // filling an existing alternate leaves them alone.
    if (!destination.alternate && anyVariable)
        enableVariableRendering(*controller.document());

    // One entry per parsed drawable, in the same order, since the bucket members are used as
    // indices into parsed.
    std::vector<std::int64_t> groups;
    for (const auto& layer : parsed)
        groups.push_back(layer.motionGroup);
    const auto buckets = Rules::makeBuckets(groups);
    for (std::size_t k = 0; k < buckets.size(); ++k) {
        const auto& bucket = buckets[k];
        auto layerModel = makeLayer(controller, *alternate,
            buckets.size() == 1 ? std::string {"Imported"} : "Layer " + std::to_string(k + 1),
            static_cast<std::int64_t>(k));
        layerModel->setAnimateContentsTogether(bucket.animateTogether);
        // A layer has a single role, so the first member whose tags name one decides it.
        for (const auto member : bucket.members) {
            if (const auto role = Rules::layerRole(parsed[member].annotation.tags)) {
                layerModel->setRole(*role);
                break;
            }
        }
        for (const auto member : bucket.members) {
            const auto& layer = parsed[member];
            auto shape = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
                model.setName("Imported " + std::to_string(layer.index + 1));
                model.setParentLayerID(layerModel->id());
                // Uses the position in the whole template, not in the bucket. A bucket with
                // members 0 and 3 gets the orders 0 and 3, which keeps their drawing order.
                model.setZOrder(static_cast<std::int64_t>(layer.index));
                model.setGeometry(OrvaneCore::ShapeGeometry::path(layer.geometry));
                model.setFill(
                    layer.isInvisible ? OrvaneCore::Paint::noneEverywhere() : layer.annotation.paint);
                model.setKnockout(layer.annotation.knockout);
                model.setCanPulse(layer.annotation.pulses);
                model.setCanRotate(layer.annotation.rotates);
                model.setValueDrivenShadingStep(layer.annotation.isVariableStep);
                model.setTags(shapeTags(layer.annotation.tags, name));
            });
            std::map<Weight, KQCanvasPaths::PathGeometry> masters;
            for (const auto& [weight, drawables] : others) {
                // A weight with fewer drawables gives no outline for the later shapes. With 2
                // drawables in a weight, the shape at index 2 gets nothing from it.
                if (layer.index < drawables.size())
                    masters.emplace(weight, OrvaneCore::pathGeometryFromKQPath(drawables[layer.index].path));
            }
            SFSymbolImporter::setMasterGeometries(*shape, layer.geometry, std::move(masters));
        }
    }
    return variant;
}

// Imports a template through its layer tree: each group becomes a layer, and the indices in its
// style rule pick the outlines from the flattened primary list. A group with child groups gives
// one shape per usable child; one without gives a single shape.
std::expected<std::shared_ptr<OrvaneCore::VariantModel>, SFSymbolImportError> importLayerTree(
    const TemplateDocument& doc, const std::vector<const KQVectorScene::VectorElement*>& layerGroups,
    const Rules::Rules& rules, OrvaneCore::OrvaneModelController& controller, const std::string& name,
    const SFSymbolImporter::Destination& destination, std::vector<std::string>& warnings)
{
    TemplateSheet sheet(doc, rules);
    const Weight primary = firstWeight(sheet, true).value_or(Weight::regular);
    const auto& primaryDrawables = sheet.canonicalDrawables(primary);
    const auto all
        = primaryDrawables ? flattened(*primaryDrawables) : std::vector<KQCanvasPaths::PathSubpath> {};
    if (all.empty()) {
        warnings.insert(warnings.end(), sheet.warnings().begin(), sheet.warnings().end());
        return std::unexpected(SFSymbolImportError(SFSymbolImportError::Code::noSymbols));
    }
    const auto invisible = invisibleSubpathIndices(*primaryDrawables);
    std::map<Weight, std::vector<KQCanvasPaths::PathSubpath>> others;
    for (const auto& [weight, drawables] : sheet.otherMasterDrawables(primary)) {
        auto list = flattened(drawables);
        // A weight without any subpath is dropped here, so it adds nothing to the budget and is
        // never picked from.
        if (!list.empty())
            others.emplace(weight, std::move(list));
    }
    warnings.insert(warnings.end(), sheet.warnings().begin(), sheet.warnings().end());
    auto [variant, alternate] = SFSymbolImporter::prepareDestination(destination, controller, name, sheet);

    // Counts the primary and all other weights. Three weights with 100 units each make 300, and
    // the budget is then 8 × 300 + 4096 = 6496.
    std::size_t templateNodes = nodeCount(all);
    for (const auto& [weight, list] : others)
        templateNodes += nodeCount(list);
    PickBudget budget {8 * templateNodes + 4096};
    std::set<std::int64_t> used;
    std::size_t invisibleCount = 0;
    std::vector<std::string> clearing;
    bool anyVariable = false;

    // Picks the same indices from every other weight. These copies draw on the same budget as the
    // primary outline, which the callers pick first.
    auto mastersAt = [&](const std::vector<std::int64_t>& indices) {
        std::map<Weight, KQCanvasPaths::PathGeometry> masters;
        // A weight whose list ends before every index keeps Regular's outline: an empty outline
        // at one weight would make the shape vanish there and break its correspondence.
        for (const auto& [weight, list] : others) {
            auto picked = subpathsAt(list, indices, budget);
            if (!picked.subpaths.empty())
                masters.emplace(weight, std::move(picked));
        }
        return masters;
    };
    // One index that is not in the invisible set is enough to keep the shape visible. An empty
    // list would count as invisible, but the callers have skipped a pick without subpaths before
    // they ask.
    auto allInvisible = [&](const std::vector<std::int64_t>& indices) {
        return std::all_of(
            indices.begin(), indices.end(), [&](std::int64_t i) { return invisible.contains(i); });
    };

    for (std::size_t p = 0; p < layerGroups.size(); ++p) {
        const auto& group = *layerGroups[p];
        const auto annotation = Rules::perModeAnnotation(Rules::classNames(group), rules);
        const auto shapeGroups = childGroups(group);
        auto layer = makeLayer(
            controller, *alternate, "Layer " + std::to_string(p + 1), static_cast<std::int64_t>(p));
        if (const auto role = Rules::layerRole(annotation.tags))
            layer->setRole(*role);
        anyVariable = anyVariable || annotation.isVariableStep;

        if (!shapeGroups.empty()) {
            // The group's paint goes on the layer as a whole; the shapes inside get only the
            // default or the erasing paint.
            layer->setCompositePaint(annotation.paint);
            for (std::size_t k = 0; k < shapeGroups.size(); ++k) {
                std::optional<std::string> shapeClass;
                for (const auto& className : Rules::classNames(*shapeGroups[k])) {
                    if (className.starts_with("shapeGroupLayer-")) {
                        shapeClass = className;
                        break;
                    }
                }
                // A child group without a matching class or rule is skipped, yet the numbering
                // follows its position: if the first child is skipped, the next is still named
                // with a 2.
                if (!shapeClass)
                    continue;
                const auto rule = rules.find(*shapeClass);
                if (rule == rules.end())
                    continue;
                const bool erase = contains(rule->second, "-sfsymbols-fill-action:erase");
                const auto indices = Rules::layerIndices(rule->second);
                // Recorded before picking, so an outline that the budget cuts off still counts as
                // annotated and does not raise the warning about ignored content.
                used.insert(indices.begin(), indices.end());
                const auto regular = subpathsAt(all, indices, budget);
                if (regular.subpaths.empty())
                    continue;
                // Judged by the paint the shape would get: an erasing shape stays an eraser even
                // if all its outlines are invisible.
                const bool isInvisible = allInvisible(indices)
                    && !(erase ? OrvaneCore::Paint::eraseEverywhere() : OrvaneCore::Paint::defaultPaint())
                            .erasesInAnyMode();
                invisibleCount += isInvisible ? 1 : 0;
                auto shape = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
                    model.setName((erase ? "Erase " : "Shape ") + std::to_string(k + 1));
                    model.setParentLayerID(layer->id());
                    model.setZOrder(static_cast<std::int64_t>(k));
                    model.setGeometry(OrvaneCore::ShapeGeometry::path(regular));
                    model.setFill(isInvisible ? OrvaneCore::Paint::noneEverywhere()
                            : erase           ? OrvaneCore::Paint::eraseEverywhere()
                                              : OrvaneCore::Paint::defaultPaint());
                    model.setKnockout(noKnockoutWidth(false));
                    // Erasing shapes take no part in the layer's pulse, rotation or variable
                    // steps, whatever the group's annotation says.
                    model.setCanPulse(annotation.pulses && !erase);
                    model.setCanRotate(annotation.rotates && !erase);
                    model.setValueDrivenShadingStep(annotation.isVariableStep && !erase);
                    model.setTags({});
                });
                SFSymbolImporter::setMasterGeometries(*shape, regular, mastersAt(indices));
            }
            continue;
        }

        // The name must match the one given to the shape below, as the warning uses it to point
        // the user there.
        if (annotation.clearsWhileDrawing && annotation.hiddenWithoutClearing)
            clearing.push_back("Imported " + std::to_string(p + 1));
        used.insert(annotation.indices.begin(), annotation.indices.end());
        const auto regular = subpathsAt(all, annotation.indices, budget);
        if (regular.subpaths.empty())
            continue;
        const bool isInvisible = allInvisible(annotation.indices) && !annotation.paint.erasesInAnyMode();
        invisibleCount += isInvisible ? 1 : 0;
        auto shape = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& model) {
            model.setName("Imported " + std::to_string(p + 1));
            model.setParentLayerID(layer->id());
            model.setZOrder(0);
            model.setGeometry(OrvaneCore::ShapeGeometry::path(regular));
            model.setFill(isInvisible ? OrvaneCore::Paint::noneEverywhere() : annotation.paint);
            model.setKnockout(noKnockoutWidth(annotation.clearsWhileDrawing));
            model.setCanPulse(annotation.pulses);
            model.setCanRotate(annotation.rotates);
            model.setValueDrivenShadingStep(annotation.isVariableStep);
            model.setTags(shapeTags(annotation.tags, name));
        });
        SFSymbolImporter::setMasterGeometries(*shape, regular, mastersAt(annotation.indices));
    }

    // A single outline that no layer names is enough for the warning, so the search ends at the
    // first.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!used.contains(static_cast<std::int64_t>(i))) {
            Rules::appendOnce(warnings,
                "Template content outside the symbol's layer annotations was ignored (the SF "
                "Symbols format only reads annotated content).");
            break;
        }
    }
    if (budget.exhausted)
        Rules::appendOnce(warnings,
            "The template’s layers repeat its outlines more often than can be imported; the "
            "repeats beyond that were left out.");
    if (!destination.alternate && anyVariable)
        enableVariableRendering(*controller.document());
    Rules::appendInvisibleWarning(invisibleCount, warnings);
    Rules::appendClearsInSomeModesWarning(clearing, warnings);
    return variant;
}

} // namespace

// A quick text test that runs before any parsing. The marker "-sfsymbols-" is enough by itself;
// otherwise the text needs both the Symbols id, written with double quotes, and at least one of
// the three artboard names. Text that is not valid UTF-8 is turned down first.
bool SFSymbolImporter::looksLikeSFSymbol(std::string_view data)
{
    if (!platform::UTF8::isValid(data))
        return false;
    if (contains(data, "-sfsymbols-"))
        return true;
    return contains(data, "id=\"Symbols\"")
        && (contains(data, "Regular-S") || contains(data, "Ultralight-S") || contains(data, "Black-S"));
}

// Returns the variant and alternate that the artwork goes into, with the sheet's metrics already
// written. Without a given alternate it names the document and creates a primary pair. Callers
// must have checked for artwork first, since this changes the model.
std::pair<std::shared_ptr<OrvaneCore::VariantModel>, std::shared_ptr<OrvaneCore::AlternateModel>>
SFSymbolImporter::prepareDestination(const Destination& destination,
    OrvaneCore::OrvaneModelController& controller, const std::string& name, TemplateSheet& sheet)
{
    if (!destination.alternate) {
        controller.document()->setSymbolName(name);
        auto variant = controller.variants()->newObject(std::nullopt, [](OrvaneCore::VariantModel& model) {
            model.setRole(OrvaneCore::VariantRole::primary);
            model.setZOrder(0);
        });
        auto alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(controller, *variant);
        sheet.writeMetrics(*alternate);
        return {variant, alternate};
    }
    // A given alternate is filled in place, and the document's symbol name is not touched.
    auto alternate = destination.alternate;
    sheet.writeMetrics(*alternate);
    if (auto variant = alternate->parentVariant())
        return {variant, alternate};
    auto variant = controller.variants()->newObject(std::nullopt,
        [](OrvaneCore::VariantModel& model) { model.setRole(OrvaneCore::VariantRole::separate); });
    return {variant, alternate};
}

// Stores the outlines of the other weights on a shape that already has its primary geometry. The
// map is taken by value because its outlines are changed and moved from here.
void SFSymbolImporter::setMasterGeometries(OrvaneCore::ShapeModel& shape,
    const KQCanvasPaths::PathGeometry& regular, std::map<Weight, KQCanvasPaths::PathGeometry> others)
{
    const auto regularShape = OrvaneCore::ShapeGeometry::path(regular);
    std::map<Weight, OrvaneCore::ShapeGeometry> remaining;
    for (auto& [weight, geometry] : others) {
        for (std::size_t s = 0; s < geometry.subpaths.size() && s < regular.subpaths.size(); ++s) {
            auto& subpath = geometry.subpaths[s];
            const auto& source = regular.subpaths[s];
            // Subpaths and nodes at the same position take the primary's ids, so the weights
            // correspond point by point. Anything beyond the primary's count keeps its own id.
            subpath.id = source.id;
            for (std::size_t n = 0; n < subpath.nodes.size() && n < source.nodes.size(); ++n)
                subpath.nodes[n].id = source.nodes[n].id;
        }
        auto candidate = OrvaneCore::ShapeGeometry::path(std::move(geometry));
        // A weight whose outline matches the primary's is not stored. If none is left, the shape
        // is not changed at all.
        if (!OrvaneCore::matches(regularShape, candidate, 0.01))
            remaining.emplace(weight, std::move(candidate));
    }
    if (remaining.empty())
        return;
    // The link across weights is off while single weights are written and is turned on again after
    // the last one.
    shape.setLinkGeometryAcrossWeights(false);
    for (const auto& [weight, geometry] : remaining)
        shape.setGeometry(geometry, weight);
    shape.setLinkGeometryAcrossWeights(true);
}

// The steps depend on each other: the rules come from the parsed tree, and both import paths need
// the rules. Problems that do not stop the import are added to warnings, which is not cleared
// first.
std::expected<std::shared_ptr<OrvaneCore::VariantModel>, SFSymbolImportError> SFSymbolImporter::import(
    std::string_view data, OrvaneCore::OrvaneModelController& controller, const std::string& name,
    const Destination& destination, std::vector<std::string>& warnings)
{
    if (!looksLikeSFSymbol(data))
        return std::unexpected(SFSymbolImportError(SFSymbolImportError::Code::notSFSymbol));
    // The SVG reader reports by throwing; the import returns what it says as unreadable.
    std::optional<KQVectorScene::VectorElement> root;
    try {
        root = KQCanvasSVG::SVGParser::parse(data).root;
    } catch (const std::exception& error) {
        return std::unexpected(SFSymbolImportError::unreadable(error.what()));
    }
    // The document takes over the parsed tree and must live until the import returns, because
    // layer groups and drawables are used through pointers into it.
    const TemplateDocument doc(std::move(*root));
    const auto rules = Rules::parseStyleRules(Rules::styleText(doc.root()));
    // Document defaults belong to a new primary only, so an import into an existing alternate
    // leaves them as they are.
    if (!destination.alternate)
        Rules::applyDocumentDefaults(rules, *controller.document());
    if (const auto groups = layerTreeGroups(doc))
        return importLayerTree(doc, *groups, rules, controller, name, destination, warnings);
    TemplateSheet sheet(doc, rules);
    return importClassic(sheet, rules, controller, name, destination, warnings);
}

// Imports as a new primary for callers that do not need the warnings; they are collected and
// dropped.
std::expected<std::shared_ptr<OrvaneCore::VariantModel>, SFSymbolImportError> SFSymbolImporter::import(
    std::string_view data, OrvaneCore::OrvaneModelController& controller, const std::string& name)
{
    std::vector<std::string> ignored;
    return import(data, controller, name, Destination::newPrimary(), ignored);
}

} // namespace OrvaneAppKit
