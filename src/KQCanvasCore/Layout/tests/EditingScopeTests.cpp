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
    f.engine.scopes().enterEditingScope(f.g);
    f.engine.scopes().enterEditingScope(f.h);
    EXPECT_EQ(f.engine.scopes().currentEditingScope(), f.h);
    EXPECT_EQ(f.engine.scopes().entered()[0]->displayName(), "Group");
    f.recorder->clear();
    const EditingScopeRef left = f.engine.scopes().exitScope();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->scopeItem(), f.h);
    EXPECT_EQ(f.engine.scopes().editingScopeStack(), std::vector<ContainerItemRef> {f.g});
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {f.h});
    EXPECT_EQ(f.recorder->posted.back(),
        flags({&LayoutContext::editingScopeChanged, &LayoutContext::selectionChanged}));
    f.engine.scopes().exitAllEditingScopes();
    f.recorder->clear();
    EXPECT_FALSE(f.engine.scopes().exitScope());
    f.engine.scopes().exitEditingScope();
    f.engine.scopes().exitTo(nullptr);
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(EditingScopes, ExitToKeepsTheGivenScope)
{
    ScopeFixture f;
    f.engine.scopes().enterEditingScope(f.g);
    const EditingScopeRef gScope = f.engine.scopes().entered().back();
    f.engine.scopes().enterEditingScope(f.h);
    f.engine.scopes().enterEditingScope(f.k);
    f.engine.scopes().exitTo(gScope);
    EXPECT_EQ(f.engine.scopes().entered(), std::vector {gScope});
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {f.h});

    f.engine.scopes().enterEditingScope(f.h);
    f.engine.scopes().exitTo(nullptr);
    EXPECT_TRUE(f.engine.scopes().entered().empty());
    EXPECT_EQ(f.engine.selection().selectedItems(), LayoutItems {f.g});
    f.recorder->clear();
    f.engine.scopes().exitTo(gScope);
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(EditingScopes, ElementScopesAndExitEditingScope)
{
    ScopeFixture f;
    auto shape = std::make_shared<ShapeHost>(rect(0, 0, 10, 10), f.g->id());
    f.engine.add({shape});
    f.engine.scopes().enterEditingScope(f.g);
    f.engine.selection().select(std::vector {SelectionID::item(shape->id())}, false);
    f.engine.selection().enterElementHost(shape);
    EXPECT_EQ(f.engine.scopes().currentEditingScope(), f.g)
        << "an element scope leaves the container current";
    EXPECT_EQ(f.engine.selection().activeElementHost(), shape);
    f.engine.scopes().exitEditingScope();
    EXPECT_EQ(f.engine.scopes().entered().size(), 2u);
    f.recorder->clear();
    f.engine.selection().exitElementHost();
    EXPECT_EQ(f.engine.scopes().entered().size(), 1u);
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
    f.engine.scopes().enterEditingScope(group);
    f.engine.scopes().enterScope(std::make_shared<TextEditingScope>(text, "Text"));
    f.recorder->clear();
    f.engine.scopes().exitAllEditingScopes();
    EXPECT_EQ(log, std::vector<std::string> {"unmark"});
    ASSERT_EQ(f.recorder->finished.size(), 1u);
    EXPECT_EQ(f.recorder->finished[0], (LayoutItems {text}));
    EXPECT_EQ(f.recorder->events, (std::vector<std::string> {"finished", "change"}));
    EXPECT_EQ(f.recorder->posted.back(), flags({&LayoutContext::editingScopeChanged}));

    f.engine.scopes().enterScope(std::make_shared<TextEditingScope>(text, "Text"));
    log.clear();
    f.engine.remove({text});
    EXPECT_TRUE(log.empty()) << "a removed text item is not committed";
    EXPECT_TRUE(f.engine.scopes().entered().empty());
}

TEST(EditingScopes, PopsAreNotReentrant)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    f.engine.scopes().enterEditingScope(group);
    std::size_t innerPopped = 99;
    f.recorder->onPost = [&](const LayoutContext& context) {
        if (context.editingScopeChanged && f.engine.scopes().isPoppingScopes())
            innerPopped = f.engine.scopes().popScopes(0, ScopePopSelection::unchanged, true, {}).size();
    };
    f.engine.scopes().popScopes(0, ScopePopSelection::unchanged, true, {});
    EXPECT_EQ(innerPopped, 0u);
    EXPECT_FALSE(f.engine.scopes().isPoppingScopes());
    EXPECT_TRUE(f.engine.scopes().popScopes(5, ScopePopSelection::deselectAll, true, {}).empty());
    EXPECT_TRUE(f.engine.scopes().popScopes(-1, ScopePopSelection::deselectAll, true, {}).empty());
}

TEST(EditingScopes, ScopePathAndQueries)
{
    ScopeFixture f;
    f.engine.scopes().enterScopePath(*f.b);
    ASSERT_EQ(f.engine.scopes().entered().size(), 3u);
    EXPECT_EQ(f.engine.scopes().editingScopeStack(), (std::vector<ContainerItemRef> {f.g, f.h, f.k}));
    EXPECT_EQ(f.engine.scopes().currentContainerID(), f.k->id());
    EXPECT_EQ(f.engine.scopes().itemsInCurrentScope(), LayoutItems {f.b});
    EXPECT_EQ(f.engine.scopes().ancestorContainers(*f.b), (std::vector<ContainerItemRef> {f.g, f.h, f.k}));
    EXPECT_TRUE(f.engine.scopes().ancestorContainers(*f.g).empty());

    f.recorder->clear();
    f.engine.scopes().enterScopePath(*f.g);
    EXPECT_TRUE(f.engine.scopes().entered().empty());
    EXPECT_EQ(f.recorder->posted.back(),
        flags({&LayoutContext::selectionChanged, &LayoutContext::editingScopeChanged}));
    EXPECT_EQ(f.engine.scopes().currentContainerID(), f.layerID());
    EXPECT_EQ(f.engine.scopes().itemsInCurrentScope(), LayoutItems {f.g});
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
    EXPECT_TRUE(f.engine.scopes().entered().back()->contains({15, 15}, f.engine));
    EXPECT_FALSE(f.engine.scopes().entered().back()->contains({5, 5}, f.engine));

    std::vector<std::string> log;
    auto text = std::make_shared<TextItem>(f.layerID(), log);
    f.engine.add({text});
    f.engine.scopes().enterScope(std::make_shared<TextEditingScope>(text, "Text"));
    EXPECT_FALSE(f.engine.selection().selectableHit({5, 5}, 0));
    EXPECT_TRUE(f.engine.selection().selectables(rect(0, 0, 100, 100)).empty());
}

} // namespace
} // namespace KQCanvasCore
