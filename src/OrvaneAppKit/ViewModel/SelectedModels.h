// The model objects behind canvas items, sorted by class: what Delete, Copy and the other edit
// commands act on. Guides, handles, ghosts, proxy source layers and items whose model is gone lead
// to nothing.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQFile/ModelObject.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <memory>
#include <vector>

namespace OrvaneAppKit {

// The model object an item shows; none for items without one.
std::shared_ptr<KQFile::CollectableModelObject> backingModel(const KQCanvasCore::LayoutItem& item);

struct SelectedModels {
    // Each list in the order of the items.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> texts;
    std::vector<std::shared_ptr<OrvaneCore::GroupModel>> groups;
    std::vector<std::shared_ptr<OrvaneCore::ClipMaskModel>> clipMasks;
    std::vector<std::shared_ptr<OrvaneCore::ImageModel>> images;
    std::vector<std::shared_ptr<OrvaneCore::ProxyModel>> proxies;
    std::vector<std::shared_ptr<OrvaneCore::AdornmentModel>> adornments;
    std::vector<std::shared_ptr<OrvaneCore::SlashModel>> slashes;

    static SelectedModels of(const KQCanvasCore::LayoutItems& items);
    bool empty() const;

    friend bool operator==(const SelectedModels&, const SelectedModels&) = default;
};

} // namespace OrvaneAppKit
