// Anything that holds canvas children: layers, groups and clip masks. Each child names its
// container by one link (a layer link, a group link or a clip-mask link), so a container finds its
// children by the inverse of that link, whatever its own class.
#pragma once

#include "KQFile/ModelObject.h"

#include <memory>
#include <string_view>
#include <vector>

namespace OrvaneCore {

class GroupModel;
class ClipMaskModel;
class ImageModel;
class ShapeModel;

class CanvasContainerModel {
public:
    virtual ~CanvasContainerModel() = default;
    // The shapes held directly, bottom to top by z-order (equal places by identifier text); a
    // clip mask's list holds both slots' shapes.
    std::vector<std::shared_ptr<ShapeModel>> childShapes() const;
    // The other direct children by identifier text (not z-order); a clip mask's lists hold both
    // slots' children, which a caller separates by the child's clip role.
    std::vector<std::shared_ptr<GroupModel>> childGroups() const;
    std::vector<std::shared_ptr<ClipMaskModel>> childClips() const;
    std::vector<std::shared_ptr<ImageModel>> childImages() const;

protected:
    // The document object this is, and the name of the link by which its children name it.
    virtual const KQFile::CollectableModelObject& containerObject() const = 0;
    virtual std::string_view childLink() const = 0;
};

} // namespace OrvaneCore
