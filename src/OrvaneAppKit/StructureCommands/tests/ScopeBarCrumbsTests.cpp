/*
 * Checks the path of crumbs that ScopeBarCrumbs derives from the view model: the layer, the scopes
 * entered and finally the selection. Tests add models, open the document, then enter scopes or
 * select through the engine and compare the crumbs. A clip mask contributes two crumbs for one
 * entered slot, the clipping group and the slot itself. The selection crumb appears for a single
 * selected object or path element and not for several.
 */
#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "OrvaneAppKit/StructureCommands/ScopeBarCrumbs.h"
#include "OrvaneAppKit/StructureCommands/tests/StructureCommandsTestSupport.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using platform::Rect;
using Target = ScopeBarCrumb::Target;

// Title, symbol and target of each crumb, for comparing whole paths.
std::vector<std::tuple<std::string, std::string, Target>> described(const std::vector<ScopeBarCrumb>& crumbs)
{
    // Leaves out the clip and scope of a crumb, so a test that depends on those checks them
    // separately.
    std::vector<std::tuple<std::string, std::string, Target>> result;
    for (const auto& crumb : crumbs)
        result.emplace_back(crumb.title, crumb.symbolName, crumb.target);
    return result;
}

class ScopeBarCrumbsTest : public Testing::StructureCommandTest {
protected:
    // These three stay null until addClip() runs.
    std::shared_ptr<OrvaneCore::ClipMaskModel> clip;
    std::shared_ptr<OrvaneCore::ShapeModel> content;
    std::shared_ptr<OrvaneCore::ShapeModel> mask;

    // Built anew on each call, so it reads the current scopes and selection.
    ScopeBarCrumbs crumbs() const { return ScopeBarCrumbs(*viewModel); }
    KQCanvasCore::BaseLayoutEngine& engine() { return *viewModel->engine(); }
    void addClip()
    {
        clip = controller().clipMasks()->newObject(std::nullopt,
            [&](OrvaneCore::ClipMaskModel& made) { made.setParentLayerID(skeleton.layer->id()); });
        content = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
        content->setName("Inside");
        mask = addBox(*skeleton.layer, Rect::make(0, 0, 8, 8));
        // Role 1 puts a shape into the contents and role 0 into the mask. addBox has placed both
        // on the layer, so that parent is cleared before the clip mask takes over; otherwise each
        // shape would have two parents.
        for (const auto& [shape, role] : {std::pair {content, 1}, std::pair {mask, 0}}) {
            shape->setParentLayerID(std::nullopt);
            shape->setClipMaskID(clip->id());
            shape->setClipRole(role);
        }
    }
    // Needs an open document, since the slot is found through the canvas item of the clip. A
    // failed assertion here returns from this helper alone, so the calling test still runs on and
    // fails at its own checks.
    void enterSlot(bool isMask)
    {
        const auto clipItem = viewModel->items().clipItemsByID()[clip->id()];
        ASSERT_TRUE(clipItem);
        const auto slot = std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(
            engine().itemWithID(isMask ? clipItem->maskSlotID() : clipItem->contentSlotID()));
        ASSERT_TRUE(slot);
        engine().scopes().enterEditingScope(slot);
    }
};

TEST_F(ScopeBarCrumbsTest, ADocumentWithoutLayersHasNoCrumbs)
{
    // Uses a separate document, as the fixture's own has a layer.
    Testing::TestDocument empty;
    const auto emptyViewModel = empty.open();
    EXPECT_TRUE(ScopeBarCrumbs(*emptyViewModel).crumbs().empty());
}

TEST_F(ScopeBarCrumbsTest, AShapeSelectedInAClipsContentsFollowsTheClippingGroup)
{
    addClip();
    open();
    enterSlot(false);
    engine().selection().select({viewModel->items().item(*content)}, false);
    const auto path = crumbs().crumbs();
    EXPECT_EQ(described(path),
        (std::vector<std::tuple<std::string, std::string, Target>> {
            {"Layer 1", "square.stack.3d.up", Target::layer},
            {"Clipping Group", "rectangle.on.rectangle", Target::clipGroup},
            {"Contents", "square.on.square", Target::scope},
            {"Inside", "rectangle", Target::selection},
        }));
    // Asserted because the comparison above does not stop the test, and the next lines index the
    // path.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path[1].clip, viewModel->items().clipItemsByID()[clip->id()]);
    // Only one scope has been entered, the contents slot, yet both the clipping group's crumb and
    // the contents crumb refer to it.
    EXPECT_EQ(path[1].scope, engine().scopes().entered().front());
    EXPECT_EQ(path[2].scope, engine().scopes().entered().front());
}

TEST_F(ScopeBarCrumbsTest, TheMaskSlotAndAGroupInsideTheContentsAreNamed)
{
    addClip();
    // The group joins the contents through role 1, and its member is moved off the layer in the
    // same way as the shapes in addClip().
    const auto group = controller().groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
        made.setName("Cluster");
        made.setClipMaskID(clip->id());
        made.setClipRole(1);
    });
    const auto member = addBox(*skeleton.layer, Rect::make(2, 2, 3, 3));
    member->setParentLayerID(std::nullopt);
    member->setParentGroupID(group->id());
    open();
    enterSlot(true);
    const auto maskPath = crumbs().crumbs();
    // Layer, clipping group and mask; with nothing selected there is no fourth crumb.
    ASSERT_EQ(maskPath.size(), 3u);
    EXPECT_EQ(maskPath[2].title, "Mask");
    EXPECT_EQ(maskPath[2].symbolName, "viewfinder");

    // Leaves the mask slot first, so the next path starts again from the layer. The group is then
    // entered from within the contents and adds a crumb of its own.
    engine().scopes().exitAllEditingScopes();
    enterSlot(false);
    engine().scopes().enterEditingScope(viewModel->items().groupItemsByID()[group->id()]);
    EXPECT_EQ(described(crumbs().crumbs()),
        (std::vector<std::tuple<std::string, std::string, Target>> {
            {"Layer 1", "square.stack.3d.up", Target::layer},
            {"Clipping Group", "rectangle.on.rectangle", Target::clipGroup},
            {"Contents", "square.on.square", Target::scope},
            {"Cluster", "folder", Target::scope},
        }));
}

TEST_F(ScopeBarCrumbsTest, OnlyASingleSelectionGetsACrumb)
{
    const auto a = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    const auto b = addBox(*skeleton.layer, Rect::make(20, 0, 10, 10));
    OrvaneCore::TextGeometry text;
    // Five characters over the limit: the title keeps 40 of the 45.
    text.string = std::string(45, 'x');
    a->setGeometry(OrvaneCore::ShapeGeometry::text(text));
    open();
    engine().selection().select({viewModel->items().item(a->id()), viewModel->items().item(b->id())}, false);
    EXPECT_TRUE(crumbs().selectionCrumbs().empty());
    // Replaces the pair with one object, which is what makes the crumb appear.
    engine().selection().select({viewModel->items().item(a->id())}, false);
    const auto single = crumbs().selectionCrumbs();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single.front().title, std::string(40, 'x')) << "a text is named by what it says";
    EXPECT_EQ(single.front().symbolName, "textformat");
}

// The crumb of a text shows what its row in the layers palette shows: a combining mark or a
// joined character stays with the character before it rather than being cut off at the fortieth.
TEST_F(ScopeBarCrumbsTest, ATextKeepsTheMarksOfItsFortiethCharacter)
{
    // With 39 plain characters in front, the interesting one is always the fortieth. It is an e
    // with a combining accent, two emoji held together by a joiner, or a single accented letter
    // that takes two bytes in UTF-8. The trailing "yz" must be cut each time, so counting bytes or
    // code points would fail at least one case.
    const std::string start(39, 'x');
    const std::vector<std::pair<std::string, std::string>> cases {
        {start + "e\u0301yz", start + "e\u0301"},
        {start + "\U0001F469\u200D\U0001F467yz", start + "\U0001F469\u200D\U0001F467"},
        {start + "\u00E9yz", start + "\u00E9"},
    };
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    for (const auto& [string, title] : cases) {
        shapes.push_back(addBox(*skeleton.layer, Rect::make(0, 0, 10, 10)));
        OrvaneCore::TextGeometry text;
        text.string = string;
        shapes.back()->setGeometry(OrvaneCore::ShapeGeometry::text(text));
    }
    open();
    for (std::size_t index = 0; index < cases.size(); ++index) {
        engine().selection().select({viewModel->items().item(shapes[index]->id())}, false);
        const auto single = crumbs().selectionCrumbs();
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(single.front().title, cases[index].second) << index;
    }
}

TEST_F(ScopeBarCrumbsTest, ThePathBeingEditedShowsItsOneSelectedNodeOrSegment)
{
    // Turns the rectangle into a path with nodes that have identifiers, which the element
    // selection below needs.
    const auto square = OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10))
                            .asEditablePath(OrvaneCore::CornerStyle::circular);
    ASSERT_TRUE(square);
    const auto shape = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    shape->setGeometry(*square);
    open();
    const auto host = viewModel->items().item(*shape);
    engine().selection().enterElementHost(host);
    // A copy of the path stored in the shape, so its identifiers match the elements on the canvas.
    const auto path = *shape->geometry().as<PathGeometry>();
    // An element is addressed by its host item together with its own identifier, and the host must
    // have been entered first.
    const auto select = [&](const std::vector<platform::UUID>& elements) {
        std::vector<KQCanvasCore::SelectionID> ids;
        for (const auto& element : elements)
            ids.push_back(KQCanvasCore::SelectionID::makeElement(host->id(), element));
        engine().selection().select(ids, false);
    };
    struct Case {
        std::vector<platform::UUID> elements;
        std::optional<std::string> title;
    };
    // Selecting one node gives "Node", selecting the subpath's identifier gives "Segment", and two
    // nodes give no crumb, as with two objects.
    const auto& subpath = path.subpaths.front();
    for (const auto& [elements, title] :
        {Case {{subpath.nodes[1].id}, "Node"}, Case {{subpath.id}, "Segment"},
            Case {{subpath.nodes[0].id, subpath.nodes[1].id}, std::nullopt}}) {
        select(elements);
        // Selected elements do not count as selected items, so the crumb can't be coming from the
        // shape itself.
        ASSERT_TRUE(engine().selection().selectedItems().empty());
        const auto last = crumbs().selectionCrumbs();
        if (!title) {
            EXPECT_TRUE(last.empty());
            continue;
        }
        ASSERT_EQ(last.size(), 1u) << *title;
        EXPECT_EQ(last.front().title, *title);
        EXPECT_EQ(last.front().target, Target::selection);
    }
}

} // namespace
} // namespace OrvaneAppKit
