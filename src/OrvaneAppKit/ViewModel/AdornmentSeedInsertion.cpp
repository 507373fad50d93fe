/*
 * Turns seed artwork into objects of the open document. Each operation first opens the seed
 * through the library and picks its primary alternate, then reads artwork from there and creates
 * or changes objects on the document's side. Glyph boxes link the two coordinate systems: a badge
 * follows the box's top-right corner, a slash is scaled and centred on the box, and a proxy is
 * fitted into the seed's placeholder. Opened seeds are shared through the library's cache, so the
 * code here must only read them.
 */
#include "OrvaneAppKit/ViewModel/AdornmentSeedInsertion.h"

#include "KQCanvasCore/Layout/Placement.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKit/ViewModel/LayerContentCopy.h"
#include "OrvaneAppKit/ViewModel/NestingDepth.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::AdornmentKind;
using OrvaneCore::AlternateModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

namespace {

// Keeps the controller together with the alternate taken from it, so the seed's document stays
// alive while its artwork is being read.
struct OpenSeed {
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller;
    std::shared_ptr<AlternateModel> alternate;
};

std::optional<OpenSeed> openSeed(const std::optional<std::filesystem::path>& url)
{
    if (!url)
        return std::nullopt;
    auto controller = AdornmentSeedLibrary::seedController(*url);
    if (!controller)
        return std::nullopt;
    // The first variant with the primary role decides. If it has no primary alternate the search
    // ends there, without trying another variant.
    for (const auto& variant : controller->variants()->all()) {
        if (variant->role() != OrvaneCore::VariantRole::primary)
            continue;
        auto alternate = variant->primaryAlternate();
        if (!alternate)
            return std::nullopt;
        return OpenSeed {std::move(controller), std::move(alternate)};
    }
    return std::nullopt;
}

// Looks at the container's own shapes first, then goes down into groups and then clips, so a
// placeholder at this level wins over a nested one. The depth starts at 0 and a container at
// maxNestingDepth is still searched; the limit ends the recursion if the nesting is deeper.
std::shared_ptr<ShapeModel> placeholderIn(const OrvaneCore::CanvasContainerModel& container, int depth)
{
    if (depth > maxNestingDepth)
        return nullptr;
    for (const auto& shape : container.childShapes()) {
        if (shape->name() == seedPlaceholderName)
            return shape;
    }
    for (const auto& group : container.childGroups()) {
        if (auto found = placeholderIn(*group, depth + 1))
            return found;
    }
    for (const auto& clip : container.childClips()) {
        if (auto found = placeholderIn(*clip, depth + 1))
            return found;
    }
    return nullptr;
}

const char* kindName(AdornmentKind kind)
{
    switch (kind) {
    case AdornmentKind::slash:
        return "Slash";
    case AdornmentKind::badgePlate:
        return "Badge";
    // Leaves the switch for the final return, so a value outside the enumeration also gets a name.
    case AdornmentKind::enclosure:
        break;
    }
    return "Enclosure";
}

// One above the highest z-order among the layer's objects of the kinds counted, 0 without any.
std::int64_t topZOrder(const LayerModel& layer, bool countingSlashes)
{
    // Stays empty until an object is seen, so negative z-orders count properly: a layer whose only
    // object is at -3 gives -2, where a start value of 0 would give 1.
    std::optional<std::int64_t> highest;
    const auto take = [&](const auto& list) {
        for (const auto& each : list)
            highest = std::max(highest.value_or(each->zOrder()), each->zOrder());
    };
    take(layer.childShapes());
    take(layer.childGroups());
    take(layer.childProxies());
    take(layer.childAdornments());
    if (countingSlashes)
        take(layer.childSlashes());
    return highest ? *highest + 1 : 0;
}

// The placeholder's bounds at the weight in the seed alternate's coordinates.
platform::Rect placeholderRect(const ShapeModel& placeholder, Weight weight)
{
    const auto geometry = placeholder.geometry(weight);
    const auto bounds = geometry.bounds();
    const auto own = placeholder.transform(weight);
    const auto matrix
        = KQCanvasCore::Placement::OwnTransform(own.rotation, {own.shearX, own.shearY}, own.center)
              .matrix(bounds);
    return bounds.applying(matrix.concatenating(ShapeItem::containerTransform(placeholder, weight)));
}

} // namespace

// Margins of -6 and 76 with a cap line at 0 and a baseline at 70 give a box 82 wide and 70 high.
// If the margins meet or cross, the box starts at the left one and is 1 wide, which keeps the
// divisions by its size further down away from zero.
platform::Rect glyphBox(const AlternateModel& alternate, Weight weight)
{
    const double left = alternate.leftMargin()[weight];
    const double right = alternate.rightMargin()[weight];
    return platform::Rect::make(left, alternate.capline(), std::max(1.0, right - left),
        std::max(1.0, alternate.baseline() - alternate.capline()));
}

WeightScaleTranslation glyphBoxCornerOffset(
    Weight weight, const AlternateModel& from, const AlternateModel& to)
{
    // If the top-right corner is at (70, 0) in one alternate and (100, 10) in the other, the move
    // is (30, 10).
    const auto a = glyphBox(from, weight);
    const auto b = glyphBox(to, weight);
    return {1, {b.maxX() - a.maxX(), b.minY() - a.minY()}};
}

void moveGroupContent(const OrvaneViewModel& viewModel, const OrvaneCore::GroupModel& group,
    bool scalingStrokes, const AlternateModel& from, const AlternateModel& to)
{
    // Margins can differ by weight, so each weight gets an offset of its own.
    WeightTransformBake bake;
    for (const auto weight : OrvaneCore::allWeights)
        bake.transform[weight] = glyphBoxCornerOffset(weight, from, to);
    bake.presentationWeight = viewModel.presentation().presentation().weight;
    bake.scalesStrokes = scalingStrokes;
    bake.bakeDefinitionGroup(group);
}

std::shared_ptr<OrvaneCore::AdornmentModel> insertAdornmentSeed(OrvaneViewModel& viewModel,
    const std::optional<std::filesystem::path>& seedURL, AdornmentKind kind, const LayerModel& target)
{
    // Opened before anything is created, so a seed that can't be used leaves the document
    // unchanged.
    const auto seed = openSeed(seedURL);
    if (!seed)
        return nullptr;
    auto& controller = *viewModel.controller();
    // Taken before the adornment exists, so that it doesn't count itself. Slashes are left out
    // here, while insertSlashSeed includes them.
    const auto zOrder = topZOrder(target, false);
    auto adornment = controller.adornments()->newObject(std::nullopt, [&](OrvaneCore::AdornmentModel& model) {
        model.setName(kindName(kind));
        model.setKind(kind);
        model.setParentLayerID(target.id());
        model.setZOrder(zOrder);
    });
    // Made after the adornment because it needs that object's identifier as its parent.
    const auto definition = controller.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
        group.setName(kindName(kind));
        group.setParentAdornmentID(adornment->id());
    });
    // What one copy returns is added to the start for the next layer. If the first two copies
    // return 2 and 3, the third starts at 5, so the layers' contents don't share z-orders.
    std::int64_t base = 0;
    for (const auto& layer : seed->alternate->orderedLayers()) {
        // A placeholder anywhere inside rules out the whole layer, together with whatever else is
        // on it.
        if (!layer->isVisible() || placeholderIn(*layer, 0))
            continue;
        base += copyLayerContent(controller, *layer, {"parentGroupID", definition->id(), false, base});
    }
    const auto alternate = target.alternate();
    // The copies still have the seed's coordinates. Only a badge plate is moved to the target's
    // corner; an enclosure, or a badge in a layer without an alternate, stays where the seed has
    // it.
    if (alternate && kind == AdornmentKind::badgePlate) {
        // A single weight with an offset is enough to bake all of them. With none, the bake is
        // skipped.
        const bool moves = std::ranges::any_of(OrvaneCore::allWeights, [&](Weight weight) {
            const auto offset = glyphBoxCornerOffset(weight, *seed->alternate, *alternate);
            return offset.translation.x != 0 || offset.translation.y != 0;
        });
        if (moves)
            moveGroupContent(viewModel, *definition, true, *seed->alternate, *alternate);
    }
    return adornment;
}

std::shared_ptr<OrvaneCore::SlashModel> insertSlashSeed(
    OrvaneViewModel& viewModel, const std::optional<std::filesystem::path>& seedURL, const LayerModel& target)
{
    const auto seed = openSeed(seedURL);
    if (!seed)
        return nullptr;
    std::shared_ptr<ShapeModel> source;
    for (const auto& layer : seed->alternate->orderedLayers()) {
        if (!layer->isVisible())
            continue;
        // Only shapes directly on a visible layer are considered, not those inside groups or
        // clips. The inner break leaves just this loop, hence the second check after it.
        for (const auto& shape : layer->childShapes()) {
            const auto geometry = shape->geometry();
            if (geometry.kind() == OrvaneCore::ShapeGeometry::Kind::line
                && !shape->stroke().paint.isNoneEverywhere()) {
                source = shape;
                break;
            }
        }
        if (source)
            break;
    }
    if (!source)
        return nullptr;

    double scale = 1;
    platform::Point offset;
    // The widths alone set the scale, and the offset then brings the centres together. From a 70
    // by 70 box at the origin to one 140 wide and 70 high, the scale is 2 and the offset (0, -35),
    // so (66, 4) maps to (132, -27). Without an alternate the line keeps the seed's coordinates.
    if (const auto alternate = target.alternate()) {
        const auto from = glyphBox(*seed->alternate, Weight::regular);
        const auto to = glyphBox(*alternate, Weight::regular);
        scale = from.size.width > 0 ? to.size.width / from.size.width : 1;
        offset = {to.midX() - from.midX() * scale, to.midY() - from.midY() * scale};
    }
    const auto map = [&](platform::Point point) {
        return platform::Point {point.x * scale + offset.x, point.y * scale + offset.y};
    };
    // Indexed by the weight's numeric value, which has to agree with the Ultralight, Regular,
    // Black order in which the values are passed on below.
    std::array<OrvaneCore::SlashGeometry, 3> lines;
    for (const auto weight : OrvaneCore::allWeights) {
        const auto geometry = source->geometry(weight);
        // Null when the shape isn't a line at this weight, since the search above checked the
        // geometry without naming one. The default slash then stands in for that weight.
        const auto* line = geometry.as<OrvaneCore::ShapeGeometry::Line>();
        lines[static_cast<std::size_t>(weight)] = line
            ? OrvaneCore::SlashGeometry::between(map(line->start), map(line->end))
            : OrvaneCore::SlashGeometry::defaultGeometry();
    }
    // Three equal lines are stored as one value that doesn't vary by weight.
    const bool shared = lines[0] == lines[1] && lines[2] == lines[1];
    const Weighted<OrvaneCore::SlashGeometry> geometry(!shared, lines[0], lines[1], lines[2]);
    // These are copies, so the scaling below leaves the cached seed as it is.
    auto stroke = source->stroke();
    auto knockout = source->knockout();
    if (scale != 1) {
        // Keeps whether the width varies by weight. At scale 2, widths of 4, 6 and 9 become 8, 12
        // and 18.
        const auto times = [&](const Weighted<double>& width) {
            return Weighted<double>(
                width.isVariable(), width.ultralight * scale, width.regular * scale, width.black * scale);
        };
        stroke.setWidth(times(stroke.width()));
        knockout.setWidth(times(knockout.width()));
    }
    const auto zOrder = topZOrder(target, true);
    return viewModel.controller()->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& slash) {
        slash.setName("Slash");
        slash.setParentLayerID(target.id());
        slash.setZOrder(zOrder);
        slash.setGeometry(geometry);
        slash.setStroke(stroke);
        slash.setKnockout(knockout);
        // The natural geometry starts out equal to the fitted one.
        slash.setNaturalGeometry(geometry);
    });
}

void applySeedLayout(const std::optional<std::filesystem::path>& seedURL,
    const OrvaneCore::VariantModel& variant, OrvaneCore::ProxyModel& proxy, LayerModel& proxyLayer)
{
    const auto seed = openSeed(seedURL);
    if (!seed)
        return;
    const auto alternate = variant.primaryAlternate();
    if (!alternate)
        return;
    // Done before the placeholder is looked for, so a seed without one, such as the plain
    // enclosure, still passes on its margins. The cap line and baseline stay the variant's own.
    alternate->setLeftMargin(seed->alternate->leftMargin());
    alternate->setRightMargin(seed->alternate->rightMargin());

    std::shared_ptr<ShapeModel> placeholder;
    std::shared_ptr<LayerModel> placeholderLayer;
    for (const auto& layer : seed->alternate->orderedLayers()) {
        // The assignment in the condition is intended. Hidden layers are searched too, unlike in
        // insertAdornmentSeed.
        if ((placeholder = placeholderIn(*layer, 0))) {
            placeholderLayer = layer;
            break;
        }
    }
    if (!placeholder)
        return;
    proxyLayer.setCompositePaint(placeholderLayer->compositePaint());

    // An alternate set on the proxy itself goes before the primary one of its target. With
    // neither, the margins and the composite paint are already changed and the placement is left
    // alone.
    auto shown = proxy.targetAlternate();
    if (!shown) {
        const auto target = proxy.target();
        shown = target ? target->primaryAlternate() : nullptr;
    }
    if (!shown)
        return;
    std::array<OrvaneCore::InstancePlacement, 3> placements;
    for (const auto weight : OrvaneCore::allWeights) {
        const auto box = glyphBox(*shown, weight);
        const auto rect = placeholderRect(*placeholder, weight);
        auto& placement = placements[static_cast<std::size_t>(weight)];
        // A rectangle without a finite size can't be fitted to, so this weight gets the identity
        // while the others are still worked out.
        if (!std::isfinite(rect.size.width) || !std::isfinite(rect.size.height)) {
            placement = OrvaneCore::InstancePlacement::identity();
            continue;
        }
        // The smaller ratio makes the whole box fit, and the offset centres it. For a 42 by 42
        // placeholder centred on (35, 35) and an 84 by 70 box at the origin, the ratios are 0.5
        // and 0.6, so the scale is 0.5 and the offset (14, 17.5).
        const double scale = std::min(rect.size.width / box.size.width, rect.size.height / box.size.height);
        placement = {scale, false, rect.midX() - box.midX() * scale, rect.midY() - box.midY() * scale, 0};
    }
    const bool shared = placements[0] == placements[1] && placements[2] == placements[1];
    proxy.setPlacement(
        Weighted<OrvaneCore::InstancePlacement>(!shared, placements[0], placements[1], placements[2]));
}

} // namespace OrvaneAppKit
