/*
 * Deletes containers from the inside out. One helper removes what hangs on a given link, calling
 * back into deleteContents for groups and clip masks and into deleteAdornment for adornments, so
 * the cascade descends through mixed nesting. The public deleteContents functions choose the link
 * and leave the container itself to their caller.
 */
#include "OrvaneAppKit/ViewModel/ModelDeletion.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <string_view>

namespace OrvaneAppKit::ModelDeletion {

using OrvaneCore::AdornmentModel;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::OrvaneModelController;
using OrvaneCore::ProxyModel;
using OrvaneCore::ShapeModel;
using OrvaneCore::SlashModel;

namespace {

// Deletes what the container holds through one link. Each list is taken once, before anything
// of it is deleted.
void deleteChildren(OrvaneModelController& controller, const KQFile::CollectableModelObject& container,
    std::string_view link, bool withLayerChildren)
{
    for (const auto& image : container.inverse<ImageModel>(link))
        controller.images()->deleteObject(image);
    for (const auto& shape : container.inverse<ShapeModel>(link))
        controller.shapes()->deleteObject(shape);
    // The contents go first: deleting the group nullifies its children's links, after which they
    // could no longer be found through it.
    for (const auto& group : container.inverse<GroupModel>(link)) {
        deleteContents(controller, *group);
        controller.groups()->deleteObject(group);
    }
    for (const auto& clip : container.inverse<ClipMaskModel>(link)) {
        deleteContents(controller, *clip);
        controller.clipMasks()->deleteObject(clip);
    }
    // Clip masks stop here, as their caller passes false; groups and layers go on to proxies,
    // adornments and slashes.
    if (!withLayerChildren)
        return;
    for (const auto& proxy : container.inverse<ProxyModel>(link))
        controller.proxies()->deleteObject(proxy);
    for (const auto& adornment : container.inverse<AdornmentModel>(link))
        deleteAdornment(controller, adornment);
    for (const auto& slash : container.inverse<SlashModel>(link))
        controller.slashes()->deleteObject(slash);
}

} // namespace

void deleteContents(OrvaneModelController& controller, const GroupModel& group)
{
    // The link is the relationship's name, without the ID suffix that the stored field
    // parentGroupID carries.
    deleteChildren(controller, group, "parentGroup", true);
}

void deleteContents(OrvaneModelController& controller, const ClipMaskModel& clipMask)
{
    deleteChildren(controller, clipMask, "clipMask", false);
}

// Empties the layer but keeps it, so a caller that wants the layer gone deletes it afterwards.
void deleteContents(OrvaneModelController& controller, const LayerModel& layer)
{
    deleteChildren(controller, layer, "parentLayer", true);
}

void deleteAdornment(OrvaneModelController& controller, const std::shared_ptr<AdornmentModel>& adornment)
{
    if (!adornment)
        return;
    // The definition's groups hang on the adornment through parentAdornment, a link deleteChildren
    // is not called with, so they are removed here before the adornment that leads to them.
    for (const auto& group : adornment->inverse<GroupModel>("parentAdornment")) {
        deleteContents(controller, *group);
        controller.groups()->deleteObject(group);
    }
    controller.adornments()->deleteObject(adornment);
}

} // namespace OrvaneAppKit::ModelDeletion
