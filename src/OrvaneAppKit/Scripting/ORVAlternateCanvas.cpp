/*
 * Serves canvas metrics and layers to scripts for any subclass that can supply an alternate. One
 * table of keys and names produces the metric properties, and their reads and writes meet in
 * metricValue and setMetricValue, which use canvasMetricPlace to split a key into a quantity and a
 * master weight. Writes check everything first, then change a copy of the weighted value and store
 * it back whole inside a scripting edit. Layers are listed, found, removed and made through
 * callbacks on the same class table.
 */
#include "OrvaneAppKit/Scripting/ORVAlternateCanvas.h"

#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ORVLayer.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingCreation.h"
#include "OrvaneAppKit/Scripting/ScriptingRemoval.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "platform/foundation/UUID.h"

#include <cmath>

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;
using MetricKey = ORVAlternateCanvas::MetricKey;
using OrvaneCore::Weighted;
using ScriptingValues::WeightKey;

// The class table is generated from this list, so a key missing here has no script property even
// if the switch below handles it.
const std::vector<std::pair<MetricKey, std::string>>& ORVAlternateCanvas::metricKeys()
{
    static const std::vector<std::pair<MetricKey, std::string>> keys {
        {MetricKey::baseline, "scriptingBaseline"},
        {MetricKey::capline, "scriptingCapline"},
        {MetricKey::leftMargin, "scriptingLeftMargin"},
        {MetricKey::leftMarginUltralight, "scriptingLeftMarginUltralight"},
        {MetricKey::leftMarginBlack, "scriptingLeftMarginBlack"},
        {MetricKey::leftMarginVaries, "scriptingLeftMarginVaries"},
        {MetricKey::rightMargin, "scriptingRightMargin"},
        {MetricKey::rightMarginUltralight, "scriptingRightMarginUltralight"},
        {MetricKey::rightMarginBlack, "scriptingRightMarginBlack"},
        {MetricKey::rightMarginVaries, "scriptingRightMarginVaries"},
        {MetricKey::rotationAnchorX, "scriptingRotationAnchorX"},
        {MetricKey::rotationAnchorXUltralight, "scriptingRotationAnchorXUltralight"},
        {MetricKey::rotationAnchorXBlack, "scriptingRotationAnchorXBlack"},
        {MetricKey::rotationAnchorY, "scriptingRotationAnchorY"},
        {MetricKey::rotationAnchorYUltralight, "scriptingRotationAnchorYUltralight"},
        {MetricKey::rotationAnchorYBlack, "scriptingRotationAnchorYBlack"},
        {MetricKey::rotationAnchorVaries, "scriptingRotationAnchorVaries"},
        {MetricKey::rotationAnchorPlaced, "scriptingRotationAnchorPlaced"},
    };
    return keys;
}

const ScriptClass& ORVAlternateCanvas::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVAlternateCanvas", &ScriptClass::root());
        // Each property carries its key into the shared getter and setter. The placed flag gets no
        // setter, which keeps it read only and keeps its key from reaching setMetricValue through
        // a script.
        for (const auto& [key, name] : metricKeys())
            made.add(ScriptingBinding::keyed<ORVAlternateCanvas, MetricKey>(name, key,
                &ORVAlternateCanvas::metricValue,
                key == MetricKey::rotationAnchorPlaced ? nullptr : &ORVAlternateCanvas::setMetricValue));
        // Kept in a variable because the element and its remover both take it, so both work from
        // the same layer order.
        const ScriptElement::List list = [](ScriptObject& object) {
            auto* canvas = dynamic_cast<ORVAlternateCanvas*>(&object);
            return canvas ? canvas->layers() : ScriptElement::Objects {};
        };
        ScriptElement layers {"scriptingLayers", "ORVLayer", list,
            [](ScriptObject& object, std::string_view uniqueID) -> std::shared_ptr<ScriptObject> {
                auto* canvas = dynamic_cast<ORVAlternateCanvas*>(&object);
                const auto uuid = platform::UUID::fromString(uniqueID);
                if (!canvas || !uuid)
                    return nullptr;
                return canvas->scripting().facadeAs<ORVLayer>(
                    KQFile::ModelID {OrvaneCore::LayerModel::modelType(), *uuid});
            },
            layerRemover(list)};
        layers.make
            = [](ScriptObject& object, const ScriptRecord& properties) -> std::shared_ptr<ScriptObject> {
            auto* canvas = dynamic_cast<ORVAlternateCanvas*>(&object);
            if (!canvas)
                return nullptr;
            return makeScriptedLayer(
                canvas->scripting(), canvas->canvasAlternate(), canvas->missingObjectNoun(), properties);
        };
        made.add(std::move(layers));
        return made;
    }();
    return table;
}

std::vector<std::shared_ptr<ScriptObject>> ORVAlternateCanvas::layers()
{
    std::vector<std::shared_ptr<ScriptObject>> objects;
    auto alternate = canvasAlternate();
    if (!alternate)
        return objects;
    const auto ordered = alternate->orderedLayers();
    // Walks the stored order backwards: layers stored as A, B, C are listed as C, B, A. A layer
    // without a facade of the expected class is skipped, so the list can be shorter than the
    // model's.
    for (auto each = ordered.rbegin(); each != ordered.rend(); ++each) {
        if (auto layer = std::dynamic_pointer_cast<ORVLayer>(scripting().facade(*each)))
            objects.push_back(std::move(layer));
    }
    return objects;
}

namespace {

// Lets the getter and setter switch over six quantities instead of eighteen keys. The left
// margin's black key, for example, becomes quantity 2 with the black weight.
struct CanvasMetricPlace {
    // 0 baseline, 1 capline, 2 left margin, 3 right margin, 4 anchor x, 5 anchor y.
    int quantity;
    std::optional<WeightKey> weight; // none for the varies keys
};

CanvasMetricPlace canvasMetricPlace(MetricKey key)
{
    switch (key) {
    case MetricKey::baseline:
        return {0, WeightKey::plain};
    case MetricKey::capline:
        return {1, WeightKey::plain};
    case MetricKey::leftMargin:
        return {2, WeightKey::plain};
    case MetricKey::leftMarginUltralight:
        return {2, WeightKey::ultralight};
    case MetricKey::leftMarginBlack:
        return {2, WeightKey::black};
    case MetricKey::leftMarginVaries:
        return {2, std::nullopt};
    case MetricKey::rightMargin:
        return {3, WeightKey::plain};
    case MetricKey::rightMarginUltralight:
        return {3, WeightKey::ultralight};
    case MetricKey::rightMarginBlack:
        return {3, WeightKey::black};
    case MetricKey::rightMarginVaries:
        return {3, std::nullopt};
    case MetricKey::rotationAnchorX:
        return {4, WeightKey::plain};
    case MetricKey::rotationAnchorXUltralight:
        return {4, WeightKey::ultralight};
    case MetricKey::rotationAnchorXBlack:
        return {4, WeightKey::black};
    case MetricKey::rotationAnchorY:
        return {5, WeightKey::plain};
    case MetricKey::rotationAnchorYUltralight:
        return {5, WeightKey::ultralight};
    case MetricKey::rotationAnchorYBlack:
        return {5, WeightKey::black};
    // Both anchor flags share the result {4, none}. The getter answers them before it asks for a
    // place; the setter relies on quantity 4 to reach its anchor branch and on the missing weight
    // to see a varies key.
    case MetricKey::rotationAnchorVaries:
    case MetricKey::rotationAnchorPlaced:
        break;
    }
    return {4, std::nullopt};
}

// Returns a reference into the caller's anchor, so it can be assigned through and must not outlive
// that anchor. Any key other than plain and ultralight selects black.
platform::Point& canvasAnchorAt(Weighted<platform::Point>& anchor, WeightKey key)
{
    return key == WeightKey::plain     ? anchor.regular
        : key == WeightKey::ultralight ? anchor.ultralight
                                       : anchor.black;
}

} // namespace

ScriptValue ORVAlternateCanvas::metricValue(MetricKey key) const
{
    auto alternate = canvasAlternate();
    const bool isFlag = key == MetricKey::leftMarginVaries || key == MetricKey::rightMarginVaries
        || key == MetricKey::rotationAnchorVaries || key == MetricKey::rotationAnchorPlaced;
    // A missing alternate still answers with the kind of value the key normally has: false for a
    // flag, 0.0 for a measure.
    if (!alternate)
        return isFlag ? ScriptValue(false) : ScriptValue(0.0);
    // The two anchor flags must be answered before the switch, whose anchor branch dereferences
    // the weight, and they have none.
    if (key == MetricKey::rotationAnchorPlaced)
        return alternate->hasCustomRotationAnchor();
    if (key == MetricKey::rotationAnchorVaries)
        return alternate->rotationAnchor().isVariable();
    const auto place = canvasMetricPlace(key);
    switch (place.quantity) {
    case 0:
        return alternate->baseline();
    case 1:
        return alternate->capline();
    case 2:
    case 3: {
        const auto margin = place.quantity == 2 ? alternate->leftMargin() : alternate->rightMargin();
        if (!place.weight)
            return margin.isVariable();
        return ScriptingValues::weightedValue(margin, *place.weight);
    }
    default: {
        // A local copy is needed because canvasAnchorAt takes a modifiable reference; the point
        // read from it lives as long as this block.
        auto anchor = alternate->rotationAnchor();
        const auto& point = canvasAnchorAt(anchor, *place.weight);
        return place.quantity == 4 ? point.x : point.y;
    }
    }
}

void ORVAlternateCanvas::setMetricValue(MetricKey key, const ScriptValue& value)
{
    // Two separate checks: the facade's own model must be there, and so must the canvas alternate,
    // which is not the same object when a variant stands for its primary alternate.
    if (!requireModel<KQFile::CollectableModelObject>())
        return;
    auto alternate = canvasAlternate();
    if (!alternate) {
        reportNoSuchObject(missingObjectNoun());
        return;
    }
    const auto place = canvasMetricPlace(key);
    // A missing weight marks a varies key. Its value is used only as a flag, where 0 is off and
    // any other number is on, so it doesn't pass through the finite-number check.
    const bool isVaries = !place.weight;
    // A metric that is not finite would reach the model and break compiling and saving.
    const auto number = isVaries ? value.number() : ScriptingValues::finiteNumber(value);
    if (!number) {
        reportScriptError(
            KQFileScripting::scriptValueErrorNumber, "A canvas metric must be a finite number.");
        return;
    }
    const bool flag = *number != 0;
    // All refusals come before this point, so a rejected value opens no edit. The returns inside
    // leave only the lambda.
    withScriptingEdit([&] {
        switch (place.quantity) {
        case 0:
            alternate->setBaseline(*number);
            return;
        case 1:
            alternate->setCapline(*number);
            return;
        case 2:
        case 3: {
            // The margin holds all its weights in one value, so it is read, changed for one weight
            // or flag and written back whole; the untouched weights travel along.
            auto margin = place.quantity == 2 ? alternate->leftMargin() : alternate->rightMargin();
            if (isVaries)
                ScriptingValues::applyWeightedVaries(margin, flag);
            else
                ScriptingValues::applyWeightedValue(margin, *place.weight, *number);
            place.quantity == 2 ? alternate->setLeftMargin(margin) : alternate->setRightMargin(margin);
            return;
        }
        default: {
            auto anchor = alternate->rotationAnchor();
            if (isVaries) {
                // Turning the flag on keeps the three points as they are. Turning it off rebuilds
                // the anchor from the regular point alone: with regular (50, 40) and black (60,
                // 40), the black point is dropped.
                anchor = flag
                    ? Weighted<platform::Point>(true, anchor.ultralight, anchor.regular, anchor.black)
                    : Weighted<platform::Point>(anchor.regular);
            } else {
                // Copying the point keeps the coordinate that isn't being set: x set to 45 on (50,
                // 40) gives (45, 40). The copy also leaves the anchor unchanged for the comparison
                // further down.
                auto point = canvasAnchorAt(anchor, *place.weight);
                (place.quantity == 4 ? point.x : point.y) = *number;
                // A new regular point leaves the other two weights alone in a variable anchor, but
                // in a uniform one it replaces the whole anchor, which stays uniform.
                if (*place.weight == WeightKey::plain) {
                    anchor = anchor.isVariable()
                        ? Weighted<platform::Point>(true, anchor.ultralight, point, anchor.black)
                        : Weighted<platform::Point>(point);
                } else if (anchor.isVariable() || point != canvasAnchorAt(anchor, *place.weight)) {
                    // Setting one outer weight makes a uniform anchor variable, but only if the
                    // point really differs. With all three points at (50, 40), setting the
                    // ultralight x to 50 leaves the anchor uniform, while 45 makes it variable
                    // with ultralight at (45, 40) and the others where they were.
                    auto changed
                        = Weighted<platform::Point>(true, anchor.ultralight, anchor.regular, anchor.black);
                    canvasAnchorAt(changed, *place.weight) = point;
                    anchor = changed;
                }
            }
            // Stored on every path of this branch, even when the anchor came out unchanged.
            alternate->setRotationAnchor(anchor);
            return;
        }
        }
    });
}

} // namespace OrvaneAppKit
