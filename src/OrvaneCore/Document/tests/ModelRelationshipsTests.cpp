// Every model class's relationships, read from the links of its field table: the names in table
// order, the delete rule, and a setter that writes the very link it names, with undo.

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/tests/ShapeTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace OrvaneCore::DocumentTesting {
namespace {

template<class Model> void checkRelationships(const std::vector<std::string>& expectedNames)
{
    SCOPED_TRACE(Model::modelType().rawValue);
    auto controller = ShapeTesting::makeController();
    auto model = controller->template make<Model>();
    controller->undo().removeAllActions();
    const auto descriptors = Model::relationshipDescriptors();
    std::vector<std::string> names;
    for (const auto& descriptor : descriptors)
        names.push_back(descriptor.name);
    EXPECT_EQ(names, expectedNames);

    const KQFile::ModelID target = KQFile::ModelID::random(KQFile::ModelType("TargetModel"));
    for (const auto& descriptor : descriptors) {
        SCOPED_TRACE(descriptor.name);
        EXPECT_EQ(descriptor.deleteRule, KQFile::DeleteRule::nullify);
        EXPECT_EQ(descriptor.getID(*model), std::nullopt);
        descriptor.setID(*model, target);
        EXPECT_EQ(descriptor.getID(*model), target);
        // The descriptor writes the link stored under its relationship's identifier key, and only it.
        const auto record = model->encode();
        ASSERT_TRUE(record.has_value());
        ASSERT_TRUE(record->contains(descriptor.name + "ID"));
        EXPECT_EQ(record->at(descriptor.name + "ID"), KQFile::ObjectValue(target.stringValue()));
        std::size_t linksSet = 0;
        for (const auto& other : descriptors)
            linksSet += other.getID(*model).has_value();
        EXPECT_EQ(linksSet, 1u);
        controller->undo().undo();
        EXPECT_EQ(descriptor.getID(*model), std::nullopt);
        controller->undo().redo();
        EXPECT_EQ(descriptor.getID(*model), target);
        descriptor.setID(*model, std::nullopt);
        EXPECT_EQ(descriptor.getID(*model), std::nullopt);
    }
}

TEST(ModelRelationships, EachClassHasOneNullifyingRelationshipPerLinkInTableOrder)
{
    const std::vector<std::string> canvasObject {"parentLayer", "parentGroup", "clipMask"};
    const std::vector<std::string> placed {"parentLayer", "parentGroup"};
    checkRelationships<ShapeModel>(canvasObject);
    checkRelationships<ClipMaskModel>(canvasObject);
    checkRelationships<ImageModel>(canvasObject);
    checkRelationships<GroupModel>({"parentLayer", "parentGroup", "clipMask", "parentAdornment"});
    checkRelationships<SlashModel>(placed);
    checkRelationships<AdornmentModel>(placed);
    checkRelationships<ProxyModel>({"target", "targetAlternate", "parentLayer", "parentGroup"});
    checkRelationships<LayerModel>({"alternate"});
    checkRelationships<AlternateModel>({"parentVariant"});
    // Classes without links have none.
    EXPECT_TRUE(VariantModel::relationshipDescriptors().empty());
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
