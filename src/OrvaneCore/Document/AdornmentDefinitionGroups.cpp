// An adornment instance's definition groups are listed beside the group model, which links each
// definition group to its instance, so that the adornment model stays below the groups it places.
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/GroupModel.h"

namespace OrvaneCore {

std::vector<std::shared_ptr<GroupModel>> AdornmentModel::definitionGroups() const
{
    return inverse<GroupModel>("parentAdornment");
}

std::shared_ptr<GroupModel> AdornmentModel::definition() const
{
    auto groups = definitionGroups();
    return groups.empty() ? nullptr : groups.front();
}

} // namespace OrvaneCore
