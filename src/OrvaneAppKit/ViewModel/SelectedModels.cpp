/*
 * Finds the model objects behind canvas items by testing each item's dynamic type against a fixed
 * chain of item classes. backingModel() answers for one item through the models' common base,
 * while SelectedModels::of() walks a whole list and files each model under its item's class. The
 * two chains name the same classes in the same order, so a new item class has to be added to both,
 * and its list to empty() too.
 */
#include "OrvaneAppKit/ViewModel/SelectedModels.h"

#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"

namespace OrvaneAppKit {

namespace {

// Drops null, so the lists hold only live models. Nothing is merged: two items showing one model
// give two entries.
template<class Model> void append(std::vector<std::shared_ptr<Model>>& list, std::shared_ptr<Model> model)
{
    if (model)
        list.push_back(std::move(model));
}

} // namespace

std::shared_ptr<KQFile::CollectableModelObject> backingModel(const KQCanvasCore::LayoutItem& item)
{
    // The first class that matches decides, even if its model() is null; later tests are not
    // tried.
    if (const auto* shape = dynamic_cast<const ShapeItem*>(&item))
        return shape->model();
    if (const auto* text = dynamic_cast<const OrvaneTextItem*>(&item))
        return text->model();
    if (const auto* group = dynamic_cast<const OrvaneGroupItem*>(&item))
        return group->model();
    if (const auto* clip = dynamic_cast<const OrvaneClipMaskItem*>(&item))
        return clip->model();
    if (const auto* image = dynamic_cast<const OrvaneImageItem*>(&item))
        return image->model();
    if (const auto* proxy = dynamic_cast<const VariantProxyItem*>(&item))
        return proxy->model();
    if (const auto* slash = dynamic_cast<const SlashItem*>(&item))
        return slash->model();
    if (const auto* adornment = dynamic_cast<const AdornmentInstanceItem*>(&item))
        return adornment->model();
    // Reached by items of other classes, such as guides and handles.
    return nullptr;
}

SelectedModels SelectedModels::of(const KQCanvasCore::LayoutItems& items)
{
    SelectedModels models;
    for (const auto& item : items) {
        if (!item)
            continue;
        // Were one of these classes derived from another, the derived one would have to be tested
        // first. Shapes and texts share a model class, so it is the item's class that tells them
        // apart.
        if (const auto* shape = dynamic_cast<const ShapeItem*>(item.get()))
            append(models.shapes, shape->model());
        else if (const auto* text = dynamic_cast<const OrvaneTextItem*>(item.get()))
            append(models.texts, text->model());
        else if (const auto* group = dynamic_cast<const OrvaneGroupItem*>(item.get()))
            append(models.groups, group->model());
        else if (const auto* clip = dynamic_cast<const OrvaneClipMaskItem*>(item.get()))
            append(models.clipMasks, clip->model());
        else if (const auto* image = dynamic_cast<const OrvaneImageItem*>(item.get()))
            append(models.images, image->model());
        else if (const auto* proxy = dynamic_cast<const VariantProxyItem*>(item.get()))
            append(models.proxies, proxy->model());
        else if (const auto* slash = dynamic_cast<const SlashItem*>(item.get()))
            append(models.slashes, slash->model());
        else if (const auto* adornment = dynamic_cast<const AdornmentInstanceItem*>(item.get()))
            append(models.adornments, adornment->model());
    }
    return models;
}

bool SelectedModels::empty() const
{
    // A list left out here would let a selection of only that kind pass as empty.
    return shapes.empty() && texts.empty() && groups.empty() && clipMasks.empty() && images.empty()
        && proxies.empty() && adornments.empty() && slashes.empty();
}

} // namespace OrvaneAppKit
