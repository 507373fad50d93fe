/*
 * Backs the canvas view tests with items of fixed, predictable geometry and event contexts that
 * turn what they receive into text lines. The text item edits a UTF-16 string through one private
 * replace step and notes most requests in its own call list, while the contexts made by the
 * factory append to a log they share with it. A fixture ties these together: the application comes
 * first, then the engine gets its bounds and factory, and last the view gets the engine. Tests
 * send events to the view and then read the item, the call list or the log.
 */
#include "CanvasTestSupport.h"

#include "platform/graphics/GraphicsPath.h"

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>

namespace CanvasTestSupport {

QApplication& application()
{
    // The lambda runs once, on the first call. The platform variable must be set before
    // QApplication is constructed, and the final 0 keeps a value already present in the
    // environment.
    static QApplication* instance = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps a reference to argc and uses argv for its whole life, so both are
        // static rather than locals of the lambda.
        static int argc = 1;
        static char name[] = "KQCanvasAppKit_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

std::string describe(Point point)
{
    // The g format drops trailing zeros, so a point at 3 and 4.5 reads "(3, 4.5)" in log entries.
    return fmt::format("({:g}, {:g})", point.x, point.y);
}

std::string describe(EventModifiers modifiers)
{
    return fmt::format("mods {}", modifiers.rawValue);
}

ShapeItem::ShapeItem(const Rect& frame, const UUID& parent, platform::Color fill)
    : LayoutItem(UUID::random(), frame, parent)
    , fill(std::move(fill))
{
}

Path ShapeItem::path() const
{
    // The path starts at the origin whatever the frame's position: a frame at (50, 60) sized 30 by
    // 20 gives (0, 0, 30, 20).
    return Path(
        platform::GraphicsPath::rect(rect(0, 0, frame().width(), frame().height())), FillRule::nonZero);
}

ShapeStyle ShapeItem::style() const
{
    // The width is 2 only when a stroke colour is set. Centred on the edge, it reaches 1 outside
    // the path, which is what renderOutset reports.
    return ShapeStyle(fill, stroke, stroke ? 2 : 0, platform::LineCap::butt, platform::LineJoin::miter, 10,
        std::nullopt, 0, StrokeAlignment::center, FillRule::nonZero);
}

RenderDescriptionRef ShapeItem::renderDescription(const BaseLayoutEngine&) const
{
    return std::make_shared<PathDescription>(PathDescription::withColours(
        platform::GraphicsPath::rect(rect(0, 0, frame().width(), frame().height())), fill, stroke, 2,
        platform::LineCap::butt, platform::LineJoin::miter, 10, std::nullopt, 0, StrokeAlignment::center,
        false, FillRule::nonZero));
}

// The text is held as UTF-16, so offsets and lengths count units; a character outside the basic
// plane takes two.
TextItem::TextItem(const Rect& frame, const UUID& parent, const std::string& text)
    : LayoutItem(UUID::random(), frame, parent)
    , m_text(QString::fromStdString(text).toStdU16String())
{
}

std::string TextItem::text() const
{
    return QString::fromStdU16String(m_text).toStdString();
}

void TextItem::setSelectedRange(platform::TextRange range)
{
    calls.push_back("setSelectedRange");
    // Stored as given, without clamping; replace limits the range when an edit uses it.
    m_selection = range;
}

std::optional<std::string> TextItem::attributedSubstring(platform::TextRange range) const
{
    // A range running past the end gives no value instead of a shortened string.
    if (range.end() > m_text.size())
        return std::nullopt;
    return QString::fromStdU16String(m_text.substr(range.location, range.length)).toStdString();
}

// Each edit of the text ends here. The location is clamped first because the length limit
// subtracts it: with 5 units, {4, 3} becomes {4, 1}. The caret lands after the inserted text, and
// the marked range is left for the caller to update.
void TextItem::replace(platform::TextRange range, const std::u16string& with)
{
    range.location = std::min(range.location, m_text.size());
    range.length = std::min(range.length, m_text.size() - range.location);
    m_text.replace(range.location, range.length, with);
    m_selection = {range.location + with.size(), 0};
}

void TextItem::insertText(const std::string& text, std::optional<platform::TextRange> replacementRange)
{
    calls.push_back("insertText " + text);
    // An explicit range wins, then the marked text, then the selection. The mark must be read
    // before it is reset below, or a commit would insert beside the composed text instead of
    // replacing it.
    const platform::TextRange range = replacementRange.value_or(m_marked.value_or(m_selection));
    m_marked.reset();
    replace(range, QString::fromStdString(text).toStdU16String());
}

void TextItem::setMarkedText(const std::string& text, platform::TextRange selectedRange,
    std::optional<platform::TextRange> replacementRange)
{
    calls.push_back("setMarkedText " + text);
    const platform::TextRange range = replacementRange.value_or(m_marked.value_or(m_selection));
    const std::u16string units = QString::fromStdString(text).toStdU16String();
    replace(range, units);
    const std::size_t start = std::min(range.location, m_text.size());
    // Empty text ends the composition, so no zero-length mark remains.
    m_marked = units.empty() ? std::nullopt : std::optional<platform::TextRange>({start, units.size()});
    // The given selection is relative to the marked text and overrides the caret set by replace:
    // marking "ka" at 5 with {2, 0} selects {7, 0}.
    m_selection = {start + selectedRange.location, selectedRange.length};
}

void TextItem::unmarkText()
{
    calls.push_back("unmarkText");
    m_marked.reset();
}

void TextItem::deleteBackward()
{
    calls.push_back("deleteBackward");
    // A selection is removed whole; a bare caret removes the one unit before it. At offset 0 the
    // text stays the same, though the call is still noted.
    if (m_selection.length > 0)
        replace(m_selection, {});
    else if (m_selection.location > 0)
        replace({m_selection.location - 1, 1}, {});
}

void TextItem::deleteForward()
{
    calls.push_back("deleteForward");
    // With the caret at the end, replace clamps the length of 1 to 0, so nothing is removed.
    replace(m_selection.length > 0 ? m_selection : platform::TextRange {m_selection.location, 1}, {});
}

// Only noted, like deleteWordForward: the text and selection stay as they were, so tests check
// that the command arrived, not its effect.
void TextItem::deleteWordBackward()
{
    calls.push_back("deleteWordBackward");
}

void TextItem::deleteWordForward()
{
    calls.push_back("deleteWordForward");
}

void TextItem::deleteToBeginningOfLine()
{
    calls.push_back("deleteToBeginningOfLine");
    replace({0, m_selection.location}, {});
}

void TextItem::deleteToEndOfLine()
{
    calls.push_back("deleteToEndOfLine");
    // Runs from the start of the selection, so selected text is removed along with what follows
    // it.
    replace({m_selection.location, m_text.size() - m_selection.location}, {});
}

void TextItem::moveCaret(TextMovement movement, bool extending)
{
    // Indexed by the enum's integer value, so the order here must match TextMovement. The caret
    // itself does not move.
    static const char* const names[] = {"backward", "forward", "wordBackward", "wordForward", "lineStart",
        "lineEnd", "documentStart", "documentEnd", "lineUp", "lineDown"};
    calls.push_back(
        std::string("moveCaret ") + names[static_cast<int>(movement)] + (extending ? " extending" : ""));
}

Rect TextItem::caretRect(std::size_t offset) const
{
    return rect(static_cast<double>(offset) * 10, 0, 1, 20);
}

std::vector<Rect> TextItem::selectionRects() const
{
    return {rect(
        static_cast<double>(m_selection.location) * 10, 0, static_cast<double>(m_selection.length) * 10, 20)};
}

std::size_t TextItem::characterOffset(Point point) const
{
    // Picks the nearest boundary between units: x = 34 gives 3 and x = 36 gives 4. Clamping
    // precedes the cast because converting a negative double to an unsigned type is undefined.
    const double offset = std::round(point.x / 10);
    return static_cast<std::size_t>(std::clamp(offset, 0.0, static_cast<double>(m_text.size())));
}

// Walks out from the offset to a space or an end of the text. In "hello big world", 8 gives {6,
// 3}, and 5, just after a word, gives {0, 5}.
platform::TextRange TextItem::wordRange(std::size_t offset) const
{
    std::size_t start = std::min(offset, m_text.size());
    while (start > 0 && m_text[start - 1] != u' ')
        --start;
    std::size_t end = std::min(offset, m_text.size());
    while (end < m_text.size() && m_text[end] != u' ')
        ++end;
    return {start, end - start};
}

platform::TextRange TextItem::paragraphRange(std::size_t) const
{
    return {0, m_text.size()};
}

namespace {

class RecordingMouseContext final : public MouseEventContext {
public:
    RecordingMouseContext(std::shared_ptr<EventLog> log, const std::vector<StatusLabel>& labels)
        : m_log(std::move(log))
        , m_labels(labels)
    {
    }
    void mouseDown(Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine&) override
    {
        m_log->add(fmt::format("down {} {} count {}", describe(point), describe(modifiers), clickCount));
    }
    void mouseDragged(Point point, EventModifiers modifiers, BaseLayoutEngine&) override
    {
        m_log->add(fmt::format("drag {} {}", describe(point), describe(modifiers)));
    }
    void mouseUp(Point point, EventModifiers modifiers, BaseLayoutEngine&) override
    {
        m_log->add(fmt::format("up {} {}", describe(point), describe(modifiers)));
    }
    void flagsChanged(EventModifiers modifiers, BaseLayoutEngine&) override
    {
        m_log->add("flags " + describe(modifiers));
    }
    void spaceKeyChanged(bool down, BaseLayoutEngine&) override
    {
        m_log->add(down ? "space down" : "space up");
    }
    std::vector<StatusLabel> statusLabels(const BaseLayoutEngine&) const override { return m_labels; }

private:
    std::shared_ptr<EventLog> m_log;
    // A reference to the factory's own list, so labels changed later show up here, and the factory
    // must outlive the context.
    const std::vector<StatusLabel>& m_labels;
};

class RecordingKeyContext final : public KeyEventContext {
public:
    explicit RecordingKeyContext(std::shared_ptr<EventLog> log)
        : m_log(std::move(log))
    {
    }
    void keyDown(std::uint16_t code, EventModifiers modifiers, bool isRepeat, BaseLayoutEngine&) override
    {
        m_log->add(fmt::format("key {} {}{}", code, describe(modifiers), isRepeat ? " repeat" : ""));
    }
    void keyUp(std::uint16_t code, EventModifiers, BaseLayoutEngine&) override
    {
        m_log->add(fmt::format("keyUp {}", code));
    }

private:
    std::shared_ptr<EventLog> m_log;
};

class RecordingHoverContext final : public HoverEventContext {
public:
    explicit RecordingHoverContext(std::shared_ptr<EventLog> log)
        : m_log(std::move(log))
    {
    }
    void mouseMoved(Point point, EventModifiers modifiers, BaseLayoutEngine&) override
    {
        m_log->add(fmt::format("move {} {}", describe(point), describe(modifiers)));
    }
    void flagsChanged(EventModifiers modifiers, BaseLayoutEngine&) override
    {
        // The prefix tells these entries from the "flags" ones of a mouse context.
        m_log->add("hover flags " + describe(modifiers));
    }

private:
    std::shared_ptr<EventLog> m_log;
};

} // namespace

std::unique_ptr<MouseEventContext> RecordingFactory::createMouseContext(
    Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&)
{
    // When set, the hook takes over entirely, so such a context writes to the log only if the hook
    // arranges it.
    if (makeMouseContext)
        return makeMouseContext();
    return std::make_unique<RecordingMouseContext>(log, labels);
}

std::unique_ptr<KeyEventContext> RecordingFactory::createKeyContext(
    std::uint16_t, EventModifiers, BaseLayoutEngine&)
{
    return std::make_unique<RecordingKeyContext>(log);
}

std::unique_ptr<HoverEventContext> RecordingFactory::createHoverContext(BaseLayoutEngine&)
{
    return std::make_unique<RecordingHoverContext>(log);
}

std::optional<CursorType> RecordingFactory::cursor(Point point, const BaseLayoutEngine&) const
{
    return point.x < 100 ? proposedCursor : std::nullopt;
}

// The WithApplication base is constructed first, so the application exists before the widget is
// made.
CanvasFixture::CanvasFixture()
{
    engine->setCanvasBounds(rect(0, 0, 1000, 800));
    engine->setEventContextFactory(factory);
    view = std::make_unique<KQCanvasAppKit::CanvasView>();
    view->resize(400, 300);
    view->setEngine(engine);
    view->show();
}

CanvasFixture::~CanvasFixture()
{
    // Destroys the view while the engine, factory and log are still alive.
    view.reset();
}

std::shared_ptr<ShapeItem> CanvasFixture::addShape(const Rect& frame, platform::Color fill)
{
    // The shape starts without a stroke or handles; a test can set them on the returned pointer,
    // which is the object the engine was given.
    auto shape = std::make_shared<ShapeItem>(frame, layerID(), std::move(fill));
    engine->add({shape});
    return shape;
}

} // namespace CanvasTestSupport
