// Turns the painted paths of one PDF page into shapes of the neutral vector scene, in page space
// with their computed style, constant alpha and clip, following form XObjects into their content.
// A shading, painted or used as a pattern colour, becomes its first colour, as gradients do on
// import. Text, images, tiling patterns, soft masks, shadings whose colour cannot be read and forms
// nested too deeply are reported once each, not imported. A translucent transparency group is
// reported too: its content is imported at full opacity.
//
// Pages come from anywhere, so the work is bounded: forms nest at most maximumFormDepth levels
// and are entered at most maximumFormCount times, at most maximumShapeCount shapes and
// maximumTokenCount operators and operands are taken from one page and its content streams decode
// to at most maximumContentBytes, a form counted each time it is drawn (a form drawn thousands of
// times by another costs as much as content that long). At most maximumStateDepth graphics states
// are saved at once, operands nest at most maximumOperandNesting deep, and an unbalanced Q inside a
// form never reaches the states saved outside it. Clipping runs path booleans, whose work is bounded
// per clip and per page (in segment pairs examined): a clip that would cost more is skipped, and the
// shapes of a page with their clips hold at most maximumSegmentCount segments. Both are reported as
// artwork too complex to import.
#pragma once

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "canvas-pdf/PDFGraphicsState.h"
#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "vector-scene/VectorGraphic.h"
#include "vector-scene/VectorImportReport.h"
#include "vector-scene/VectorStyle.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPDFObjectHandle;

namespace KQCanvasPDF {

class PDFContentInterpreter {
public:
    static constexpr int maximumFormDepth = 12;
    // Every entry decodes the form's stream again; a form that calls itself a few times per level
    // would otherwise multiply the work with each level.
    static constexpr int maximumFormCount = 4096;
    static constexpr std::size_t maximumShapeCount = 100'000;
    // Reading an operand costs about as much as an operator, so both count: a page of numbers
    // without operators would otherwise run on for as long as its content lasts.
    static constexpr std::int64_t maximumTokenCount = 2'000'000;
    static constexpr std::size_t maximumContentBytes = std::size_t(16) << 20;
    static constexpr std::size_t maximumOperandCount = 4096;
    static constexpr std::int64_t maximumClipWork = 200'000;
    static constexpr std::int64_t maximumPageClipWork = 400'000;
    static constexpr std::size_t maximumSegmentCount = 1'000'000;
    // Saved graphics states held at once; deeper saves are ignored with their restores.
    static constexpr std::size_t maximumStateDepth = 256;
    // Arrays and dictionaries within one operand; a stream nesting deeper is skipped.
    static constexpr std::size_t maximumOperandNesting = 32;

    // How deeply arrays and dictionaries nest in content text, counted up to just past
    // maximumOperandNesting.
    static std::size_t contentNestingDepth(std::string_view content);

    // How much boolean work clipping may spend, for one clip and for the whole page. The defaults
    // keep any page under half a second; a caller that runs far slower code (a sanitized fuzzing
    // build) scales them down.
    struct ClipWorkLimits {
        std::int64_t perClip = maximumClipWork;
        std::int64_t perPage = maximumPageClipWork;

        friend bool operator==(const ClipWorkLimits&, const ClipWorkLimits&) = default;
    };

    // How much content one page may have read, every form counted each time it is drawn. The
    // defaults keep a page of numbers, or of forms drawing each other, to about two seconds.
    struct ContentLimits {
        std::int64_t tokens = maximumTokenCount;
        std::size_t bytes = maximumContentBytes;

        friend bool operator==(const ContentLimits&, const ContentLimits&) = default;
    };

    PDFContentInterpreter();
    // A caller that runs far slower code scales the content limits down with the clip budgets.
    explicit PDFContentInterpreter(ClipWorkLimits limits);
    PDFContentInterpreter(ClipWorkLimits limits, ContentLimits content);
    ~PDFContentInterpreter();
    PDFContentInterpreter(const PDFContentInterpreter&) = delete;
    PDFContentInterpreter& operator=(const PDFContentInterpreter&) = delete;

    // Scans the page's content; afterwards graphics() and report() hold the result. Never throws.
    // A shading painted outside any clip covers the page box, in page space; without one it paints
    // nothing.
    void interpret(const QPDFObjectHandle& page, std::optional<platform::Rect> pageBox = std::nullopt);

    const std::vector<KQVectorScene::VectorGraphic>& graphics() const { return m_graphics; }
    const KQVectorScene::VectorImportReport& report() const { return m_report; }
    const PDFGraphicsState& state() const { return m_state; }
    // The boolean work the page's clips have spent.
    const KQCanvasCore::BooleanWorkBudget& clipWork() const { return m_clipWork; }

    // One operand as the operators read it.
    struct Operand {
        enum class Kind { number, name, array, other };
        Kind kind = Kind::other;
        double number = 0;
        std::string name;
        // The array's entries that are numbers, in order.
        std::vector<double> numbers;
    };

    // Called by the content scanner.
    void pushOperand(Operand operand);
    void handleOperator(const std::string& op);
    // Counts one operator or operand against the page's limit; false, with the page stopped and
    // reported, once it is spent.
    bool countToken();
    bool stopped() const { return m_stopped; }

private:
    struct StreamFrame;

    std::optional<double> popNumber();
    std::optional<std::vector<double>> popNumbers(std::size_t count);
    std::optional<std::string> popName();
    void appendSegmentStart();
    void paint(bool fill, bool stroke, bool evenOdd);
    // Appends the shape unless a page limit stops it; the clip in force is attached when asked.
    void appendShape(
        const KQCanvasCore::Path& pagePath, const KQVectorScene::VectorStyle& style, bool clipped);
    QPDFObjectHandle resource(const char* category, const std::string& name);
    void setGraphicsState();
    void paintShading();
    // The first colour of a shading dictionary or stream, reported once when it cannot be read.
    std::optional<KQVectorScene::VectorColor> shadingColor(QPDFObjectHandle shading);
    void finishPath();
    void intersectClip(KQCanvasCore::Path pagePath, KQCanvasCore::FillRule rule, const char* element);
    void restore();
    void setColorComponents(bool fill);
    void drawXObject();
    void scan(const std::shared_ptr<StreamFrame>& frame, const std::string& content);
    void save();
    void warnOnce(bool& flag, const char* message, const char* element);

    std::vector<KQVectorScene::VectorGraphic> m_graphics;
    KQVectorScene::VectorImportReport m_report;
    PDFGraphicsState m_state;
    std::vector<PDFGraphicsState> m_stack;
    platform::GraphicsPathBuilder m_path;
    platform::Point m_current;
    platform::Point m_subpathStart;
    bool m_subpathOpen = false;
    bool m_pendingClip = false;
    bool m_pendingClipEvenOdd = false;
    std::vector<std::shared_ptr<StreamFrame>> m_contentStreams;
    int m_formDepth = 0;
    int m_formCount = 0;
    // States below this index were saved outside the innermost form and are not popped by its Q.
    std::size_t m_stackFloor = 0;
    // Saves past maximumStateDepth not yet restored.
    std::size_t m_skippedSaves = 0;
    std::deque<Operand> m_operands;
    std::int64_t m_tokenCount = 0;
    ContentLimits m_contentLimits;
    std::size_t m_decodedBytes = 0;
    std::int64_t m_clipWorkPerClip = maximumClipWork;
    KQCanvasCore::BooleanWorkBudget m_clipWork {maximumPageClipWork};
    std::size_t m_segmentCount = 0;
    bool m_stopped = false;
    bool m_sawText = false;
    bool m_sawImage = false;
    bool m_sawShading = false;
    bool m_sawShadingColor = false;
    bool m_sawPattern = false;
    bool m_sawSoftMask = false;
    bool m_sawGroupOpacity = false;
    std::optional<platform::Rect> m_pageBox;
    bool m_sawFormRecursion = false;
    bool m_sawFormCountLimit = false;
    bool m_sawShapeLimit = false;
    bool m_sawTokenLimit = false;
    bool m_sawContentLimit = false;
    bool m_sawUnreadable = false;
    bool m_sawTooComplex = false;
    bool m_sawStateDepthLimit = false;
    bool m_sawTooDeep = false;
};

} // namespace KQCanvasPDF
