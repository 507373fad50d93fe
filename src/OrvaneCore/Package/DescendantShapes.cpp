#include "OrvaneCore/Package/DescendantShapes.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <set>
#include <string_view>

namespace OrvaneCore {
namespace {

struct DescendantWalk {
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    // Containers on the current descent; a repeat would mean the links form a cycle.
    std::set<const void*> open;

    template<class Container> void collect(const Container& container, std::string_view link)
    {
        if (!open.insert(&container).second)
            return;
        for (auto& shape : container.template inverse<ShapeModel>(link))
            shapes.push_back(std::move(shape));
        for (const auto& group : container.template inverse<GroupModel>(link))
            collect(*group, "parentGroup");
        for (const auto& clip : container.template inverse<ClipMaskModel>(link))
            collect(*clip, "clipMask");
        open.erase(&container);
    }
};

} // namespace

std::vector<std::shared_ptr<ShapeModel>> allDescendantShapes(const GroupModel& group)
{
    DescendantWalk walk;
    walk.collect(group, "parentGroup");
    return std::move(walk.shapes);
}

std::vector<std::shared_ptr<ShapeModel>> allDescendantShapes(const ClipMaskModel& clip)
{
    DescendantWalk walk;
    walk.collect(clip, "clipMask");
    return std::move(walk.shapes);
}

} // namespace OrvaneCore
