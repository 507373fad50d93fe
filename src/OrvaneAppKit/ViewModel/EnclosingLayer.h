// The layer an object finally sits in, climbing its parent groups only (not clip masks or
// adornment instances, unlike the model's own look-ups); none on a broken or too deep chain.
#pragma once

#include "OrvaneAppKit/ViewModel/NestingDepth.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <memory>

namespace OrvaneAppKit {

template<class Model> std::shared_ptr<OrvaneCore::LayerModel> enclosingLayerOf(const Model& object)
{
    if (auto layer = object.parentLayer())
        return layer;
    auto group = object.parentGroup();
    for (int depth = 0; group && depth < maxNestingDepth; ++depth) {
        if (auto layer = group->parentLayer())
            return layer;
        group = group->parentGroup();
    }
    return nullptr;
}

} // namespace OrvaneAppKit
