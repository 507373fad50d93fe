// Every shape under a group or a clip mask: the direct shapes first, then those of each child
// group, then those of each child clip mask, in the order the links are looked up. A shape reached
// along two links is listed twice; a container reached again through a cycle of links is skipped.
#pragma once

#include <memory>
#include <vector>

namespace OrvaneCore {

class ClipMaskModel;
class GroupModel;
class ShapeModel;

std::vector<std::shared_ptr<ShapeModel>> allDescendantShapes(const GroupModel& group);
std::vector<std::shared_ptr<ShapeModel>> allDescendantShapes(const ClipMaskModel& clip);

} // namespace OrvaneCore
