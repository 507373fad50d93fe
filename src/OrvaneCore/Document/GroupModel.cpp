#include "OrvaneCore/Document/GroupModel.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <algorithm>
#include <unordered_set>

namespace OrvaneCore {

const FieldTable<GroupFields>& GroupModel::fieldTable()
{
    using F = GroupFields;
    static const FieldTable<F> table {containerObjectFieldTable(),
        {
            field("name", &F::name),
            field("linkGeometryAcrossWeights", &F::linkGeometryAcrossWeights),
            field("adornmentKindRaw", &F::adornmentKindRaw),
            jsonField("weightValuesJSON", &F::weightValuesJSON),
            linkField("parentAdornmentID", "parentAdornment", &F::parentAdornmentID),
        }};
    return table;
}

void GroupModel::setAdornmentKind(std::optional<AdornmentKind> kind)
{
    set(&GroupFields::adornmentKindRaw, kind ? std::string(rawValue(*kind)) : std::string());
}

std::shared_ptr<AdornmentModel> GroupModel::owningDefinitionInstance() const
{
    std::unordered_set<const GroupModel*> visited;
    for (const GroupModel* current = this; current;) {
        if (!visited.insert(current).second)
            return nullptr;
        if (auto instance = current->parentAdornment())
            return instance;
        auto parent = current->parentGroup();
        current = parent.get();
    }
    return nullptr;
}

std::shared_ptr<AdornmentModel> GroupModel::parentAdornment() const
{
    return resolve<AdornmentModel>(m_fields.parentAdornmentID);
}

void GroupModel::setParentAdornment(const std::shared_ptr<AdornmentModel>& adornment)
{
    setParentAdornmentID(adornment ? std::optional(adornment->id()) : std::nullopt);
}

std::vector<std::shared_ptr<ProxyModel>> GroupModel::childProxies() const
{
    return inverse<ProxyModel>("parentGroup");
}

std::vector<std::shared_ptr<AdornmentModel>> GroupModel::childAdornments() const
{
    return inverse<AdornmentModel>("parentGroup");
}

std::vector<std::shared_ptr<SlashModel>> GroupModel::childSlashes() const
{
    return inverse<SlashModel>("parentGroup");
}

bool GroupModel::hasChildOfType(const KQFile::ModelType& type) const
{
    auto controller = modelController();
    if (!controller)
        return false;
    const auto& collections = controller->allCollections();
    const auto found = collections.find(type);
    return found != collections.end() && !found->second->sourcesReferencing(id(), "parentGroup").empty();
}

bool GroupModel::hasNoChildren() const
{
    static const KQFile::ModelType childTypes[] = {KQFile::ModelType("ShapeModel"), GroupModel::modelType(),
        ClipMaskModel::modelType(), ImageModel::modelType(), ProxyModel::modelType(),
        AdornmentModel::modelType(), SlashModel::modelType()};
    for (const auto& type : childTypes) {
        if (hasChildOfType(type))
            return false;
    }
    return true;
}

} // namespace OrvaneCore
