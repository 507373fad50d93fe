/*
 * Selects a proxy placed in a newly added variant and checks the target keys served for it, then
 * writes targets that cannot be resolved. The helper finds the proxy by walking from its layer to
 * the alternate and on to the parent variant. A refused target must leave the document and the
 * undo stack untouched and still notify the key.
 */
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKit::Testing {
namespace {

class ProxyTargetFacetTest : public SelectionProxyTest {
protected:
    // A new variant shows the primary one through a proxy on its symbol layer.
    std::shared_ptr<OrvaneCore::ProxyModel> proxyInNewVariant()
    {
        const auto added = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom);
        // Adding the variant may leave undo actions, which would spoil the final check that
        // nothing can be undone.
        document.undo->removeAllActions();
        for (const auto& proxy : controller().proxies()->all()) {
            const auto layer = proxy->owningLayer();
            const auto alternate = layer ? layer->alternate() : nullptr;
            if (alternate && alternate->parentVariant() == added)
                return proxy;
        }
        // This records a failure without stopping, so the caller asserts on the returned pointer
        // before using it.
        ADD_FAILURE() << "the new variant holds no proxy";
        return nullptr;
    }
};

TEST_F(ProxyTargetFacetTest, TheSelectedProxyShowsItsTargetAndAnUnknownTargetChangesNothing)
{
    openFrontmost();
    const auto placed = proxyInNewVariant();
    ASSERT_TRUE(placed);
    // No proxy is selected yet, so the keys serve empty text.
    EXPECT_EQ(read("proxyTargetID"), InspectorValue(""));
    EXPECT_EQ(read("proxyTargetMenuToken"), InspectorValue(""));

    select({placed->id()});
    EXPECT_EQ(read("proxyTargetRowVisible"), InspectorValue(true));
    EXPECT_EQ(read("proxyTargetID"), InspectorValue(skeleton.variant->id().stringValue()));
    EXPECT_EQ(read("proxyTargetDisplayName"), InspectorValue("sample"));
    const auto token = read("proxyTargetMenuToken");
    ASSERT_TRUE(token.text());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(token.text()->rfind("own[", 0), 0u) << *token.text();
    EXPECT_NE(token.text()->find(skeleton.variant->id().stringValue() + "sample["), std::string::npos)
        << *token.text();

    const auto before = storedDataJSON();
    ProxyRecorder recorder(*proxy);
    for (const InspectorValue& wanted : {InspectorValue("Variant/nothing"), InspectorValue(3)}) {
        // Cleared for each row so that a notice from the first write cannot satisfy the second.
        recorder.clear();
        write("proxyTargetID", wanted);
        // The notice comes even though nothing changed, so an observer can read the kept target
        // again.
        EXPECT_TRUE(recorder.notified("proxyTargetID"));
        EXPECT_EQ(storedDataJSON(), before);
    }
    EXPECT_FALSE(document.undo->canUndo());
}

} // namespace
} // namespace OrvaneAppKit::Testing
