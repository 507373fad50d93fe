// What the canvas view tests share: the offscreen application, a filled shape item, a text item
// that edits for real (ten points per character, one line), a factory whose contexts record what
// reaches them, and a shown canvas view on an engine.
#pragma once

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/PathRepresentable.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Render/RenderDescribable.h"

#include <QApplication>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CanvasTestSupport {

using namespace KQCanvasCore;
using platform::Point;
using platform::Rect;
using platform::UUID;

QApplication& application();

struct WithApplication {
    WithApplication() { application(); }
};

inline Rect rect(double x, double y, double w, double h)
{
    return Rect::make(x, y, w, h);
}

// A filled and stroked rectangle in its own coordinates.
class ShapeItem : public LayoutItem, public RenderDescribable, public StyledShape, public HandleProvider {
public:
    ShapeItem(const Rect& frame, const UUID& parent, platform::Color fill);

    RenderDescriptionRef renderDescription(const BaseLayoutEngine& engine) const override;
    PathConversion pathConversion() const override { return PathConversion::free; }
    Path path() const override;
    ShapeStyle style() const override;
    void setStyle(const ShapeStyle&) override { }
    std::vector<HandleRef> handles(const BaseLayoutEngine&) const override { return handleList; }
    double renderOutset(const BaseLayoutEngine&) const override { return stroke ? 1 : 0; }

    platform::Color fill;
    std::optional<platform::Color> stroke;
    std::vector<HandleRef> handleList;
};

// Ten points per UTF-16 unit on one line of 20 points; words are separated by spaces.
class TextItem : public LayoutItem, public TextEditable {
public:
    TextItem(const Rect& frame, const UUID& parent, const std::string& text);

    std::string text() const;
    std::size_t length() const override { return m_text.size(); }
    platform::TextRange selectedRange() const override { return m_selection; }
    void setSelectedRange(platform::TextRange range) override;
    std::optional<platform::TextRange> markedRange() const override { return m_marked; }
    bool acceptsNewlines() const override { return allowsLineBreaks; }
    std::optional<std::string> attributedSubstring(platform::TextRange range) const override;
    void insertText(const std::string& text, std::optional<platform::TextRange> replacementRange) override;
    void setMarkedText(const std::string& text, platform::TextRange selectedRange,
        std::optional<platform::TextRange> replacementRange) override;
    void unmarkText() override;
    void deleteBackward() override;
    void deleteForward() override;
    void deleteWordBackward() override;
    void deleteWordForward() override;
    void deleteToBeginningOfLine() override;
    void deleteToEndOfLine() override;
    void moveCaret(TextMovement movement, bool extending) override;
    Rect caretRect(std::size_t characterOffset) const override;
    std::vector<Rect> selectionRects() const override;
    std::size_t characterOffset(Point point) const override;
    platform::TextRange wordRange(std::size_t offset) const override;
    platform::TextRange paragraphRange(std::size_t offset) const override;

    bool allowsLineBreaks = false;
    // Every requirement called, by name, in order.
    mutable std::vector<std::string> calls;

private:
    void replace(platform::TextRange range, const std::u16string& with);

    std::u16string m_text;
    platform::TextRange m_selection;
    std::optional<platform::TextRange> m_marked;
};

// One log shared by the factory and its contexts: "down (x, y) mods count", "drag …", "up …",
// "key 53 mods", "keyUp 53", "space down", "flags 1", "move …".
struct EventLog {
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
    std::string last() const { return entries.empty() ? "" : entries.back(); }
};

class RecordingFactory : public EventContextFactory {
public:
    explicit RecordingFactory(std::shared_ptr<EventLog> log)
        : log(std::move(log))
    {
    }
    std::unique_ptr<MouseEventContext> createMouseContext(Point point, const LayoutItemRef& item,
        EventModifiers modifiers, int clickCount, BaseLayoutEngine&) override;
    std::unique_ptr<KeyEventContext> createKeyContext(
        std::uint16_t, EventModifiers, BaseLayoutEngine&) override;
    std::unique_ptr<HoverEventContext> createHoverContext(BaseLayoutEngine&) override;
    std::optional<CursorType> cursor(Point point, const BaseLayoutEngine&) const override;
    bool usesControlAtPressTime() const override { return controlAtPressTime; }

    std::shared_ptr<EventLog> log;
    // The cursor proposed left of x = 100 (none elsewhere).
    std::optional<CursorType> proposedCursor;
    std::vector<StatusLabel> labels;
    bool controlAtPressTime = false;
    // Mouse contexts made from now on come from this instead, when set.
    std::function<std::unique_ptr<MouseEventContext>()> makeMouseContext;
};

std::string describe(Point point);
std::string describe(EventModifiers modifiers);

// An engine with canvas bounds (0, 0, 1000, 800), a recording factory and a shown 400 × 300
// canvas view.
struct CanvasFixture : WithApplication {
    CanvasFixture();
    ~CanvasFixture();

    UUID layerID() const { return engine->defaultLayer()->id(); }
    std::shared_ptr<ShapeItem> addShape(const Rect& frame, platform::Color fill);

    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>(log);
    std::shared_ptr<BaseLayoutEngine> engine = std::make_shared<BaseLayoutEngine>();
    std::unique_ptr<KQCanvasAppKit::CanvasView> view;
};

} // namespace CanvasTestSupport
