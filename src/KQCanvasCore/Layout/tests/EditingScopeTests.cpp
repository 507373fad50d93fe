#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

class TextItem : public LayoutItem, public TextEditable {
public:
    TextItem(const UUID& parent, std::vector<std::string>& log)
        : LayoutItem(UUID::random(), Rect::make(0, 0, 10, 10), parent)
        , m_log(log)
    {
    }
    void unmarkText() override { m_log.push_back("unmark"); }
    std::size_t length() const override { return 0; }
    platform::TextRange selectedRange() const override { return {}; }
    void setSelectedRange(platform::TextRange) override { }
    std::optional<platform::TextRange> markedRange() const override { return std::nullopt; }
    bool acceptsNewlines() const override { return false; }
    std::optional<std::string> attributedSubstring(platform::TextRange) const override
    {
        return std::nullopt;
    }
    void insertText(const std::string&, std::optional<platform::TextRange>) override { }
    void setMarkedText(const std::string&, platform::TextRange, std::optional<platform::TextRange>) override
    {
    }
    void deleteBackward() override { }
    void deleteForward() override { }
    void deleteWordBackward() override { }
    void deleteWordForward() override { }
    void deleteToBeginningOfLine() override { }
    void deleteToEndOfLine() override { }
    void moveCaret(TextMovement, bool) override { }
    Rect caretRect(std::size_t) const override { return {}; }
    std::vector<Rect> selectionRects() const override { return {}; }
    std::size_t characterOffset(Point) const override { return 0; }
    platform::TextRange wordRange(std::size_t) const override { return {}; }
    platform::TextRange paragraphRange(std::size_t) const override { return {}; }

private:
    std::vector<std::string>& m_log;
};

class ShapeHost : public LayoutItem, public ElementHost {
public:
    ShapeHost(const Rect& frame, const UUID& parent)
        : LayoutItem(UUID::random(), frame, parent)
    {
    }
    std::optional<UUID> element(Point local, double tolerance) const override
    {
        lastPoint = local;
        lastTolerance = tolerance;
        return hit;
    }
    std::vector<UUID> elements(const Rect& local) const override
    {
        lastRect = local;
        return inRect;
    }
    std::shared_ptr<Selectable> selectable(const UUID&) const override { return nullptr; }
    void deleteElements(const std::vector<UUID>&, BaseLayoutEngine&) override { }

    std::optional<UUID> hit;
    std::vector<UUID> inRect;
    mutable Point lastPoint;
    mutable double lastTolerance = 0;
    mutable Rect lastRect;
};

struct ScopeFixture : Fixture {
    std::shared_ptr<BaseContainerItem> g = makeGroup(layerID());
    std::shared_ptr<BaseContainerItem> h = makeGroup(g->id());
    std::shared_ptr<BaseContainerItem> k = makeGroup(h->id());
    std::shared_ptr<LayoutItem> b = makeItem(rect(0, 0, 5, 5), k->id());

    ScopeFixture() { engine.add({g, h, k, b}); }
};

TEST(EditingScopes, ExitScopeSelectsTheItemLeft)
{
    ScopeFixture f;
    f.engine.enterEditingScope(f.g);
    f.engine.enterEditingScope(f.h);
    EXPECT_EQ(f.engine.currentEditingScope(), f.h);
    EXPECT_EQ(f.engine.scopeStack()[0]->displayName(), "Group");
    f.recorder->clear();
    const EditingScopeRef left = f.engine.exitScope();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->scopeItem(), f.h);
    EXPECT_EQ(f.engine.editingScopeStack(), std::vector<ContainerItemRef> {f.g});
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {f.h});
    EXPECT_EQ(f.recorder->posted.back(),
        flags({&LayoutContext::editingScopeChanged, &LayoutContext::selectionChanged}));
    f.engine.exitAllEditingScopes();
    f.recorder->clear();
    EXPECT_FALSE(f.engine.exitScope());
    f.engine.exitEditingScope();
    f.engine.exitTo(nullptr);
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(EditingScopes, ExitToKeepsTheGivenScope)
{
    ScopeFixture f;
    f.engine.enterEditingScope(f.g);
    const EditingScopeRef gScope = f.engine.scopeStack().back();
    f.engine.enterEditingScope(f.h);
    f.engine.enterEditingScope(f.k);
    f.engine.exitTo(gScope);
    EXPECT_EQ(f.engine.scopeStack(), std::vector {gScope});
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {f.h});

    f.engine.enterEditingScope(f.h);
    f.engine.exitTo(nullptr);
    EXPECT_TRUE(f.engine.scopeStack().empty());
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {f.g});
    f.recorder->clear();
    f.engine.exitTo(gScope);
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(EditingScopes, ElementScopesAndExitEditingScope)
{
    ScopeFixture f;
    auto shape = std::make_shared<ShapeHost>(rect(0, 0, 10, 10), f.g->id());
    f.engine.add({shape});
    f.engine.enterEditingScope(f.g);
    f.engine.selection().select(std::vector {SelectionID::item(shape->id())}, false);
    f.engine.selection().enterElementHost(shape);
    EXPECT_EQ(f.engine.currentEditingScope(), f.g) << "an element scope leaves the container current";
    EXPECT_EQ(f.engine.selection().activeElementHost(), shape);
    f.engine.exitEditingScope();
    EXPECT_EQ(f.engine.scopeStack().size(), 2u);
    f.recorder->clear();
    f.engine.selection().exitElementHost();
    EXPECT_EQ(f.engine.scopeStack().size(), 1u);
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {shape});
    EXPECT_EQ(f.recorder->posted.back(), flags({&LayoutContext::editingScopeChanged}));
    f.recorder->clear();
    f.engine.selection().exitElementHost();
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(EditingScopes, TextInputIsCommittedOnTheWayOut)
{
    Fixture f;
    std::vector<std::string> log;
    auto group = makeGroup(f.layerID());
    auto text = std::make_shared<TextItem>(group->id(), log);
    f.engine.add({group, text});
    f.engine.enterEditingScope(group);
    f.engine.enterScope(std::make_shared<TextEditingScope>(text, "Text"));
    f.recorder->clear();
    f.engine.exitAllEditingScopes();
    EXPECT_EQ(log, std::vector<std::string> {"unmark"});
    ASSERT_EQ(f.recorder->finished.size(), 1u);
    EXPECT_EQ(f.recorder->finished[0], (LayoutItems {text}));
    EXPECT_EQ(f.recorder->events, (std::vector<std::string> {"finished", "change"}));
    EXPECT_EQ(f.recorder->posted.back(), flags({&LayoutContext::editingScopeChanged}));

    f.engine.enterScope(std::make_shared<TextEditingScope>(text, "Text"));
    log.clear();
    f.engine.remove({text});
    EXPECT_TRUE(log.empty()) << "a removed text item is not committed";
    EXPECT_TRUE(f.engine.scopeStack().empty());
}

TEST(EditingScopes, PopsAreNotReentrant)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    f.engine.enterEditingScope(group);
    std::size_t innerPopped = 99;
    f.recorder->onPost = [&](const LayoutContext& context) {
        if (context.editingScopeChanged && f.engine.isPoppingScopes())
            innerPopped = f.engine.popScopes(0, ScopePopSelection::unchanged, true, {}).size();
    };
    f.engine.popScopes(0, ScopePopSelection::unchanged, true, {});
    EXPECT_EQ(innerPopped, 0u);
    EXPECT_FALSE(f.engine.isPoppingScopes());
    EXPECT_TRUE(f.engine.popScopes(5, ScopePopSelection::deselectAll, true, {}).empty());
    EXPECT_TRUE(f.engine.popScopes(-1, ScopePopSelection::deselectAll, true, {}).empty());
}

TEST(EditingScopes, ScopePathAndQueries)
{
    ScopeFixture f;
    f.engine.enterScopePath(*f.b);
    ASSERT_EQ(f.engine.scopeStack().size(), 3u);
    EXPECT_EQ(f.engine.editingScopeStack(), (std::vector<ContainerItemRef> {f.g, f.h, f.k}));
    EXPECT_EQ(f.engine.currentContainerID(), f.k->id());
    EXPECT_EQ(f.engine.itemsInCurrentScope(), LayoutItems {f.b});
    EXPECT_EQ(f.engine.ancestorContainers(*f.b), (std::vector<ContainerItemRef> {f.g, f.h, f.k}));
    EXPECT_TRUE(f.engine.ancestorContainers(*f.g).empty());

    f.recorder->clear();
    f.engine.enterScopePath(*f.g);
    EXPECT_TRUE(f.engine.scopeStack().empty());
    EXPECT_EQ(f.recorder->posted.back(),
        flags({&LayoutContext::selectionChanged, &LayoutContext::editingScopeChanged}));
    EXPECT_EQ(f.engine.currentContainerID(), f.layerID());
    EXPECT_EQ(f.engine.itemsInCurrentScope(), LayoutItems {f.g});
}

TEST(EditingScopes, ElementScopeMapsIntoTheHost)
{
    Fixture f;
    auto host = std::make_shared<ShapeHost>(rect(10, 10, 20, 20), f.layerID());
    const UUID first = UUID::random();
    const UUID second = UUID::random();
    host->hit = first;
    host->inRect = {second, first};
    f.engine.add({host});
    f.engine.selection().enterElementHost(host);
    const auto hit = f.engine.selection().selectableHit({15, 15}, 3);
    EXPECT_EQ(hit, SelectionID::makeElement(host->id(), first));
    EXPECT_EQ(host->lastTolerance, 3);
    EXPECT_EQ(f.engine.selection().selectables(rect(0, 0, 100, 100)),
        (std::vector {
            SelectionID::makeElement(host->id(), second), SelectionID::makeElement(host->id(), first)}));
    EXPECT_TRUE(f.engine.scopeStack().back()->contains({15, 15}, f.engine));
    EXPECT_FALSE(f.engine.scopeStack().back()->contains({5, 5}, f.engine));

    std::vector<std::string> log;
    auto text = std::make_shared<TextItem>(f.layerID(), log);
    f.engine.add({text});
    f.engine.enterScope(std::make_shared<TextEditingScope>(text, "Text"));
    EXPECT_FALSE(f.engine.selection().selectableHit({5, 5}, 0));
    EXPECT_TRUE(f.engine.selection().selectables(rect(0, 0, 100, 100)).empty());
}

} // namespace
} // namespace KQCanvasCore
