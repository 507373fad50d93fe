/*
 * Small edits that write straight to model objects and, where the undo name depends on the
 * direction of a toggle, answer that name. They open no change group themselves, so the caller
 * must run them inside one. Object toggles are told the current state by the caller, while layer
 * toggles read it from the layer.
 */
#include "OrvaneAppKit/ViewModel/InspectorEdits.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit::InspectorEdits {

namespace {

// The change is a generic callable, compiled once for each of the four model classes, so each must
// offer the setters it uses. An object of another class falls through without an error.
template<class Change> void withObject(KQFile::CollectableModelObject& object, const Change& change)
{
    if (auto* shape = dynamic_cast<OrvaneCore::ShapeModel*>(&object))
        change(*shape);
    else if (auto* group = dynamic_cast<OrvaneCore::GroupModel*>(&object))
        change(*group);
    else if (auto* image = dynamic_cast<OrvaneCore::ImageModel*>(&object))
        change(*image);
    else if (auto* clip = dynamic_cast<OrvaneCore::ClipMaskModel*>(&object))
        change(*clip);
}

template<class T>
OrvaneCore::Weighted<T> atEveryWeight(const OrvaneCore::Weighted<T>& value, OrvaneCore::Weight weight)
{
    // Builds a new weighted value from the single value at this weight; the values at other
    // weights are not carried over.
    return OrvaneCore::Weighted<T>(value[weight]);
}

} // namespace

std::string toggleLock(KQFile::CollectableModelObject& object, bool isLocked)
{
    // The state shown in the control decides, not the object's own: passing true unlocks and
    // answers "Unlock Object", even if the object was already unlocked. The name is answered for
    // unsupported objects too.
    withObject(object, [&](auto& model) { model.setLocked(!isLocked); });
    return isLocked ? "Unlock Object" : "Lock Object";
}

std::string toggleVisibility(KQFile::CollectableModelObject& object, bool isVisible)
{
    withObject(object, [&](auto& model) { model.setVisible(!isVisible); });
    return isVisible ? "Hide Object" : "Show Object";
}

std::string toggleLayerVisibility(OrvaneCore::LayerModel& layer)
{
    // Read before the change, since the name must describe the step taken from the old state.
    const bool wasVisible = layer.isVisible();
    layer.setVisible(!wasVisible);
    return wasVisible ? "Hide Layer" : "Show Layer";
}

std::string toggleLayerLock(OrvaneCore::LayerModel& layer)
{
    const bool wasLocked = layer.isLocked();
    layer.setLocked(!wasLocked);
    return wasLocked ? "Unlock Layer" : "Lock Layer";
}

void setLayerRole(OrvaneCore::LayerModel& layer, std::int64_t index)
{
    const auto& cases = OrvaneCore::RawValueCases<OrvaneCore::LayerRole>::cases;
    // The index is a position in the role table, so the order of that table has to match the order
    // of the menu. With four roles, 0 to 3 are accepted, and -1 and 4 are ignored.
    if (index < 0 || index >= static_cast<std::int64_t>(cases.size()))
        return;
    layer.setRole(cases[static_cast<std::size_t>(index)].first);
}

void retargetProxy(OrvaneCore::ProxyModel& proxy, const OrvaneCore::VariantModel& variant)
{
    proxy.setTargetID(variant.id());
    // The pinned alternate was chosen for the old target, so it must not stay behind with the new
    // one.
    proxy.setTargetAlternateID(std::nullopt);
}

void resetMarginsAcrossWeights(OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight)
{
    // If the left margin is 30 at the given weight and 10 at another, both become 30. Left and
    // right are flattened separately and keep their own values.
    alternate.setLeftMargin(atEveryWeight(alternate.leftMargin(), weight));
    alternate.setRightMargin(atEveryWeight(alternate.rightMargin(), weight));
    alternate.setMarginsLinkedAcrossWeights(true);
}

void resetRotationAnchorAcrossWeights(OrvaneCore::AlternateModel& alternate, OrvaneCore::Weight weight)
{
    alternate.setRotationAnchor(atEveryWeight(alternate.rotationAnchor(), weight));
    alternate.setRotationAnchorLinkedAcrossWeights(true);
}

std::string linkRotationAnchor(OrvaneCore::AlternateModel& alternate, bool linked)
{
    // Only the link flag changes here; anchors that differ between weights keep their values,
    // unlike in the reset above.
    alternate.setRotationAnchorLinkedAcrossWeights(linked);
    return linked ? "Link Weights" : "Unlink Weights";
}

} // namespace OrvaneAppKit::InspectorEdits
