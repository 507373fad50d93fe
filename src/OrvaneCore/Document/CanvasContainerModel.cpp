/*
 * Looks up a container's direct children by kind. No child list is kept here: the derived class
 * supplies its document object and link name, and each call asks for the objects whose link points
 * back, so moving a child needs no update of its container.
 */
#include "OrvaneCore/Document/CanvasContainerModel.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"

namespace OrvaneCore {

std::vector<std::shared_ptr<GroupModel>> CanvasContainerModel::childGroups() const
{
    return containerObject().inverse<GroupModel>(childLink());
}

std::vector<std::shared_ptr<ClipMaskModel>> CanvasContainerModel::childClips() const
{
    return containerObject().inverse<ClipMaskModel>(childLink());
}

std::vector<std::shared_ptr<ImageModel>> CanvasContainerModel::childImages() const
{
    return containerObject().inverse<ImageModel>(childLink());
}

} // namespace OrvaneCore
