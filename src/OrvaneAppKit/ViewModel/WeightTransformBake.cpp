/*
 * Writes a scale and translation per weight into the stored geometry of a container's content, in
 * place. Each public entry makes a short-lived Bake that walks the container recursively and
 * passes every value through step(). Values kept per weight use their own weight's step, while
 * those kept once, such as rotation centres, clip offsets and image frames, use the presented
 * weight's. The translation is applied at one level only, because content moves along with a
 * container that has already been moved.
 */
#include "OrvaneAppKit/ViewModel/WeightTransformBake.h"

#include "OrvaneAppKit/ViewModel/NestingDepth.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::allWeights;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Point;

namespace {

// Guards rotation centres: one with a NaN or infinite coordinate is left as it is.
bool isFinite(Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The step of one weight, with or without its translation.
WeightScaleTranslation step(const WeightTransform& transform, Weight weight, bool translate)
{
    const auto& full = transform[weight];
    return translate ? full : WeightScaleTranslation {full.scale, {}};
}

// Each weight's width times that weight's scale; a shared width stays shared only when the three
// products agree.
Weighted<double> scaledWidths(const Weighted<double>& width, const WeightTransform& transform)
{
    // A shared width of 2 under scales 1, 1 and 1.5 gives 2, 2 and 3 and becomes variable; under
    // 1.5 throughout it stays shared, as 3. A width that was already variable stays so even when
    // the products agree.
    const double ultralight = width.ultralight * transform[Weight::ultralight].scale;
    const double regular = width.regular * transform[Weight::regular].scale;
    const double black = width.black * transform[Weight::black].scale;
    if (!width.isVariable() && ultralight == regular && black == regular)
        return Weighted<double>(regular);
    return Weighted<double>(true, ultralight, regular, black);
}

// Works on copies and writes them back through the setters, as changing a copy alone would leave
// the model untouched.
template<class Model> void scaleStrokeAndKnockout(Model& model, const WeightTransform& transform)
{
    auto stroke = model.stroke();
    stroke.setWidth(scaledWidths(stroke.width(), transform));
    model.setStroke(stroke);
    auto knockout = model.knockout();
    knockout.setWidth(scaledWidths(knockout.width(), transform));
    model.setKnockout(knockout);
}

// A per-weight value rewritten weight by weight; a linked value stays linked only when the three
// results agree.
template<class Value, class Map> Weighted<Value> perWeight(const Weighted<Value>& value, Map&& map)
{
    // Each weight is read from `value`, not from `result`, so one weight's write cannot affect
    // what the next one reads.
    Weighted<Value> result = value;
    for (const auto weight : allWeights)
        result.storedValue(weight) = map(weight, value[weight]);
    if (!value.isVariable() && !(result.ultralight == result.regular && result.black == result.regular))
        return Weighted<Value>(true, result.ultralight, result.regular, result.black);
    return result;
}

// Keeps a reference to the settings, not a copy, so it must not outlive the WeightTransformBake
// that made it.
class Bake {
public:
    explicit Bake(const WeightTransformBake& bake)
        : m_bake(bake)
    {
    }

    // `translateTop` says whether this group's own offset takes the translation; its content only
    // scales.
    void group(OrvaneCore::GroupModel& group, bool translateTop, int depth) const
    {
        // Content nested deeper than the limit is left unbaked, which also ends the walk if
        // containers were to form a loop.
        if (depth > maxNestingDepth)
            return;
        // Unlinked as in shape(), so that each weight's offset is written alone, with only the
        // flag put back afterwards.
        const bool linked = group.linkGeometryAcrossWeights();
        group.setLinkGeometryAcrossWeights(false);
        for (const auto weight : allWeights)
            group.setOffset(step(m_bake.transform, weight, translateTop).apply(group.offset(weight)), weight);
        group.setLinkGeometryAcrossWeightsFlag(linked);
        if (const auto centre = group.rotationCenter(); isFinite(centre))
            group.setRotationCenter(presented(translateTop).apply(centre));
        // Moving the children too would count the translation twice. With scale 2, translation 10,
        // an offset of 5 and a child at 3, the offset becomes 20 and the child 6: together 26,
        // which is 2 × 8 + 10.
        children(group, false, depth);
        for (const auto& proxy : group.childProxies())
            placed(*proxy, false);
        for (const auto& adornment : group.childAdornments())
            placed(*adornment, false);
        for (const auto& slash : group.childSlashes())
            this->slash(*slash, false);
    }

    void clipMask(OrvaneCore::ClipMaskModel& clipMask, bool translateTop, int depth) const
    {
        if (depth > maxNestingDepth)
            return;
        // A clip mask has one offset for all weights, so it follows the presented weight, while
        // the shapes inside are still baked weight by weight.
        clipMask.setOffset(presented(translateTop).apply(clipMask.offset()));
        children(clipMask, false, depth);
    }

    // The definition's own offset and rotation centre are not written, so the translation has to
    // go to its direct children instead.
    void definitionRoot(const OrvaneCore::GroupModel& group) const
    {
        children(group, true, 0);
        for (const auto& proxy : group.childProxies())
            placed(*proxy, true);
        for (const auto& adornment : group.childAdornments())
            placed(*adornment, true);
        for (const auto& slash : group.childSlashes())
            this->slash(*slash, true);
    }

private:
    // The step for values stored once rather than per weight.
    WeightScaleTranslation presented(bool translate) const
    {
        return step(m_bake.transform, m_bake.presentationWeight, translate);
    }

    // Shapes and images take the translation only at a root; nested containers never do, their
    // nearest translated container carrying it.
    void children(const OrvaneCore::CanvasContainerModel& container, bool atRoot, int depth) const
    {
        for (const auto& shape : container.childShapes())
            this->shape(*shape, atRoot);
        for (const auto& image : container.childImages())
            this->image(*image, atRoot);
        // `atRoot` is handed on, so a group or clip directly inside a definition takes the
        // translation in its own offset and then passes false to its content. From group() and
        // clipMask() it arrives as false already.
        for (const auto& child : container.childGroups())
            group(*child, atRoot, depth + 1);
        for (const auto& child : container.childClips())
            clipMask(*child, atRoot, depth + 1);
    }

    void shape(OrvaneCore::ShapeModel& shape, bool translate) const
    {
        // Unlinked, each weight's write reaches that weight only; the flag alone is put back, so
        // the three written geometries stay as written.
        const bool linked = shape.linkGeometryAcrossWeights();
        shape.setLinkGeometryAcrossWeights(false);
        for (const auto weight : allWeights) {
            const auto each = step(m_bake.transform, weight, translate);
            // Scales about the origin, then moves: with scale 2 and translation 10, an x of 3
            // becomes 16, or 6 when the translation is left out.
            const platform::AffineTransform matrix {
                each.scale, 0, 0, each.scale, each.translation.x, each.translation.y};
            const auto geometry = shape.geometry(weight);
            shape.setGeometry(geometry.applying(matrix), weight);
        }
        shape.setLinkGeometryAcrossWeightsFlag(linked);
        // When this is off, stroke and knockout widths keep their values while the outline scales.
        if (m_bake.scalesStrokes)
            scaleStrokeAndKnockout(shape, m_bake.transform);
        if (const auto centre = shape.rotationCenter(); isFinite(centre))
            shape.setRotationCenter(presented(translate).apply(centre));
    }

    void image(OrvaneCore::ImageModel& image, bool translate) const
    {
        // The origin is scaled and moved but the size only scaled: at 1.5, a 100 by 50 frame
        // becomes 150 by 75 wherever it lies.
        const auto each = presented(translate);
        const auto frame = image.frame();
        const auto origin = each.apply(frame.origin);
        image.setFrame(platform::Rect::make(
            origin.x, origin.y, frame.size.width * each.scale, frame.size.height * each.scale));
        if (const auto centre = image.rotationCenter(); isFinite(centre))
            image.setRotationCenter(each.apply(centre));
    }

    // A proxy or adornment inside baked content keeps its look: its placement scales (and moves)
    // with the content around it, about the same pivot.
    void placed(OrvaneCore::PlacedInstanceModel& instance, bool translate) const
    {
        instance.setPlacement(
            perWeight(instance.placement(), [&](Weight weight, OrvaneCore::InstancePlacement value) {
                const auto each = step(m_bake.transform, weight, translate);
                // Multiplied into the existing scale, so an instance at 0.5 inside content scaled
                // by 2 ends at 1. `value` is this lambda's own copy.
                value.scale *= each.scale;
                value.setOffset(each.apply(value.offset()));
                return value;
            }));
    }

    void slash(OrvaneCore::SlashModel& slash, bool translate) const
    {
        // Mapping both ends carries the line's position and length together.
        const auto map = [&](Weight weight, const OrvaneCore::SlashGeometry& line) {
            const auto each = step(m_bake.transform, weight, translate);
            return OrvaneCore::SlashGeometry::between(each.apply(line.start()), each.apply(line.end()));
        };
        slash.setGeometry(perWeight(slash.geometry(), map));
        // The natural geometry is optional; where there is one, it goes through the same map so
        // that it stays in step with the current line.
        if (const auto natural = slash.naturalGeometry())
            slash.setNaturalGeometry(perWeight(*natural, map));
        if (m_bake.scalesStrokes)
            scaleStrokeAndKnockout(slash, m_bake.transform);
    }

    const WeightTransformBake& m_bake;
};

} // namespace

void WeightTransformBake::bakeGroup(OrvaneCore::GroupModel& group, bool translateTop) const
{
    Bake(*this).group(group, translateTop, 0);
}

void WeightTransformBake::bakeClipMask(OrvaneCore::ClipMaskModel& clipMask, bool translateTop) const
{
    Bake(*this).clipMask(clipMask, translateTop, 0);
}

// Takes no `translateTop`, as the translation always goes to the group's direct children. The
// group is const because only the objects it holds are rewritten.
void WeightTransformBake::bakeDefinitionGroup(const OrvaneCore::GroupModel& group) const
{
    Bake(*this).definitionRoot(group);
}

} // namespace OrvaneAppKit
