/*
 * Tests which proxies the view model allows and what inserting or retargeting one does. The
 * central rule is that proxies must not form a cycle: an alternate may not show a target from
 * which it can itself be reached. The fixture's three variants are linked step by step, and the
 * lists of valid targets, the insert commands and the retarget command are checked against the
 * same rule. The last test uses an engine of its own to watch what a retarget announces and how it
 * treats a shape that is still being drawn.
 */
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AlternateModel;
using OrvaneCore::ProxyModel;
using OrvaneCore::VariantModel;
using Testing::TestDocument;

// Starts with no proxies among the primary variant and the blank variants b and c, so each test
// builds exactly the links it reasons about.
class ProxyCommandTest : public ::testing::Test {
protected:
    ProxyCommandTest()
    {
        primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
        viewModel = document.open();
        b = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
        c = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
    }

    // A proxy placed inside a group on the alternate's first layer, so that the walk must look
    // into groups.
    std::shared_ptr<ProxyModel> proxyIn(const AlternateModel& alternate, const VariantModel& target,
        std::shared_ptr<AlternateModel> targetAlternate = nullptr)
    {
        // Needs an alternate with at least one layer. Alternates made by hand in a test must be
        // given a layer before they are passed in.
        const auto layer = alternate.orderedLayers().front();
        const auto group = document.controller->groups()->newObject(
            std::nullopt, [&](OrvaneCore::GroupModel& model) { model.setParentLayerID(layer->id()); });
        return document.controller->proxies()->newObject(std::nullopt, [&](ProxyModel& proxy) {
            proxy.setParentGroupID(group->id());
            proxy.setTargetID(target.id());
            // Without this ID the proxy stands for the target variant's primary alternate.
            if (targetAlternate)
                proxy.setTargetAlternateID(targetAlternate->id());
        });
    }
    // Plain pointers make the lists easy to compare with expected vectors. They stay valid after
    // the temporary list is gone because the fixture holds the variants.
    static std::vector<VariantModel*> raw(const std::vector<std::shared_ptr<VariantModel>>& variants)
    {
        std::vector<VariantModel*> result;
        for (const auto& variant : variants)
            result.push_back(variant.get());
        return result;
    }

    TestDocument document;
    std::shared_ptr<VariantModel> primary;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<VariantModel> b;
    std::shared_ptr<VariantModel> c;
};

// Builds the chain C to B to P one link at a time. A variant is a valid target only if it does not
// reach the host, so each link removes choices upstream of P and leaves those of the chain's start
// alone.
TEST_F(ProxyCommandTest, TargetsThatLeadBackAreNeverValid)
{
    proxyIn(*b->primaryAlternate(), *primary);
    EXPECT_EQ(raw(viewModel->validProxyTargets(*primary)), (std::vector {c.get()})) << "B reaches P";
    // An existing proxy to P does not rule P out as a target for B, since a second link in the
    // same direction makes no cycle.
    EXPECT_EQ(raw(viewModel->validProxyTargets(*b)), (std::vector {primary.get(), c.get()}));

    proxyIn(*c->primaryAlternate(), *b);
    EXPECT_EQ(raw(viewModel->validProxyTargets(*c)), (std::vector {primary.get(), b.get()}))
        << "neither reaches C";
    EXPECT_EQ(raw(viewModel->validProxyTargets(*b)), (std::vector {primary.get()})) << "C reaches B";
    EXPECT_TRUE(raw(viewModel->validProxyTargets(*primary)).empty()) << "B and C both reach P";
    // C reaches itself, B and, through B, P, which makes three.
    EXPECT_EQ(viewModel->proxyReachableAlternateIDs(*c->primaryAlternate()).size(), 3u);
}

// The rule is enforced in the commands too and not just in the list of choices, so a caller that
// skips the list is still refused.
TEST_F(ProxyCommandTest, InsertingAndRetargetingRefuseCycles)
{
    proxyIn(*b->primaryAlternate(), *primary);
    // Inserting works on the active alternate, so the primary variant is made the host here. Since
    // b already shows it, b cannot be inserted.
    viewModel->setActiveAlternate(primary->primaryAlternate());
    EXPECT_FALSE(viewModel->canInsertProxy(*b));
    EXPECT_FALSE(viewModel->insertProxyObject(b)) << "a script must not make a cycle either";
    EXPECT_FALSE(viewModel->insertProxyObject(*b->primaryAlternate()));

    const auto withoutTarget = viewModel->insertProxyObject(nullptr);
    ASSERT_TRUE(withoutTarget) << "the primary variant is active: a proxy without target";
    EXPECT_FALSE(withoutTarget->targetID());
    // A proxy without a target still has a host, and the cycle check uses that host. Pointing it
    // at b would close the loop from the primary variant through b and back.
    EXPECT_FALSE(viewModel->retargetProxy(*withoutTarget, *b));
    EXPECT_FALSE(viewModel->retargetProxy(*withoutTarget, *primary)) << "itself";

    // The explicit group gathers the insertion into one undo step, whose action name is then read.
    document.undo->beginUndoGrouping();
    const auto proxy = viewModel->insertProxyObject(c);
    document.undo->endUndoGrouping();
    ASSERT_TRUE(proxy);
    EXPECT_EQ(document.undo->undoActionName(), "Insert Proxy");
    EXPECT_EQ(proxy->targetID(), c->id());
    EXPECT_FALSE(proxy->targetAlternateID()) << "the primary alternate of another variant";
    EXPECT_EQ(proxy->name(), "Proxy");
}

// The cycle rule also holds between alternates of a single variant, where comparing variants would
// not be enough.
TEST_F(ProxyCommandTest, SiblingAlternatesThatReachTheHostAreNotProxyable)
{
    const auto a = b->primaryAlternate();
    const auto second = OrvaneCore::SampleSymbol::makePrimaryAlternate(*document.controller, *b);
    const auto third = OrvaneCore::SampleSymbol::makePrimaryAlternate(*document.controller, *b);
    // proxyIn() takes the first layer of its alternate, and these new alternates are given one
    // here.
    for (const auto& alternate : {second, third}) {
        document.controller->layers()->newObject(
            std::nullopt, [&](OrvaneCore::LayerModel& layer) { layer.setAlternateID(alternate->id()); });
    }
    // Now second shows a. From a, second would lead back, which leaves third as the only choice.
    proxyIn(*second, *b, a);
    const auto inA = viewModel->proxyableSiblingAlternates(*a);
    ASSERT_EQ(inA.size(), 1u);
    EXPECT_EQ(inA[0], third);
    // The link runs from second to a, so neither a nor third reaches second and both stay
    // available, including the one already shown.
    EXPECT_EQ(viewModel->proxyableSiblingAlternates(*second).size(), 2u);
}

// A change at a single weight is enough to count as a transform, even if the offsets and the
// rotation are zero.
TEST_F(ProxyCommandTest, OnlyARealChangeOfPlacementCountsAsATransform)
{
    const auto proxy = proxyIn(*b->primaryAlternate(), *primary);
    EXPECT_FALSE(OrvaneViewModel::proxyHasTransform(*proxy));
    OrvaneCore::Weighted<OrvaneCore::ProxyLayerOverride> flipped;
    // The last field is the vertical flip. It is set at Ultralight only, so a check of the regular
    // weight alone would miss it.
    flipped.set(OrvaneCore::ProxyLayerOverride {0, 0, 0, false, true},
        OrvaneCore::AffectedWeights::only(OrvaneCore::Weight::ultralight));
    proxy->setLayerOverrides({{"layer", flipped}});
    EXPECT_TRUE(OrvaneViewModel::proxyHasTransform(*proxy));
}

// A successful retarget must end like other commits: with nothing selected, the current drawing
// attributes go to the shape being drawn and the change is announced once. With a selection,
// neither happens.
TEST(ProxyRetargetTest, RetargetingFinishesLikeEveryCommit)
{
    TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    // The engine is kept in a variable because the test adds an item to it, changes its selection
    // and listens to its changes.
    const auto engine = std::make_shared<OrvaneLayoutEngine>();
    OrvaneViewModel::Services services;
    services.engine = engine;
    services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
    const auto viewModel = OrvaneViewModel::make(document.controller, services);
    const auto b = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
    const auto c = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
    const auto proxy = viewModel->insertProxyObject(b);
    ASSERT_TRUE(proxy);

    // A shape still being drawn: its item outlives the model it was made from.
    auto drawnModel = std::make_shared<OrvaneCore::ShapeModel>(
        KQFile::ModelID::random(OrvaneCore::ShapeModel::modelType()));
    drawnModel->setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(0, 0, 5, 5)));
    const auto drawn
        = std::make_shared<ShapeItem>(drawnModel, engine->defaultLayer()->id(), OrvaneCore::Weight::regular);
    // The test drops its own reference, so from here on the item is used without the model that
    // the test created.
    drawnModel.reset();
    drawn->setProvisional(true);
    engine->add({drawn});

    std::vector<KQCanvasCore::LayoutContext> changes;
    const auto token = engine->didChange().connect(
        [&](const KQCanvasCore::LayoutContext& context) { changes.push_back(context); });
    // Counts the changes that carry the drawing attributes reason, since a retarget may cause
    // other layout changes as well.
    const auto announced = [&] {
        return std::ranges::count_if(changes, [](const KQCanvasCore::LayoutContext& context) {
            return std::ranges::find(context.customReasons, drawingAttributesReason())
                != context.customReasons.end();
        });
    };
    OrvaneCore::Paint erase;
    erase.monochrome = OrvaneCore::MonoAssignment::erase;
    const auto atEntry = viewModel->drawingAttributes()->fill();

    struct Case {
        const char* name;
        std::function<bool()> retarget;
    };
    // The proxy starts at b, goes to c and then back to b's primary alternate, so each case is a
    // real change of target.
    const Case cases[] = {
        {"to a variant", [&] { return viewModel->retargetProxy(*proxy, *c); }},
        {"to an alternate", [&] { return viewModel->retargetProxy(*proxy, *b->primaryAlternate()); }},
    };
    for (const auto& each : cases) {
        engine->selection().deselectAll();
        // The attributes get the erase fill while the drawn shape goes back to the earlier one, so
        // the two differ before the retarget. The recorded changes are cleared last, which keeps
        // this preparation out of the count.
        viewModel->drawingAttributes()->setFill(erase);
        drawn->setProvisionalFill(atEntry);
        changes.clear();
        ASSERT_TRUE(each.retarget()) << each.name;
        EXPECT_EQ(drawn->provisionalFill(), erase)
            << each.name << ": the shape being drawn takes the attributes";
        EXPECT_EQ(announced(), 1) << each.name;
    }

    // With something selected the attributes stay with the selection.
    engine->selection().select(KQCanvasCore::LayoutItems {viewModel->items().item(proxy->id())}, false);
    drawn->setProvisionalFill(atEntry);
    changes.clear();
    ASSERT_TRUE(viewModel->retargetProxy(*proxy, *c->primaryAlternate()));
    EXPECT_EQ(drawn->provisionalFill(), atEntry);
    EXPECT_EQ(announced(), 0);
    EXPECT_EQ(proxy->targetID(), c->id());
    // Retargeting to an alternate that is its variant's primary one stores only the variant, as
    // inserting a variant does.
    EXPECT_FALSE(proxy->targetAlternateID());
}

} // namespace
} // namespace OrvaneAppKit
