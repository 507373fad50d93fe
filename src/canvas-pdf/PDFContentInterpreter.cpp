/*
 * Turns a PDF page's content into vector shapes in page coordinates, with warnings for what is
 * left out. interpret() joins the page's decoded streams and scan() has qpdf parse them;
 * ScannerCallbacks then stacks operands and passes operators to handleOperator(), which updates
 * the path and graphics state. Painted shapes end in m_graphics through appendShape(). A form
 * drawn with Do runs scan() again inside a saved state, so state, operands and path must be put
 * back afterwards. Budgets are shared by the page and its forms, and m_stopped ends reading at
 * every level.
 */
#include "canvas-pdf/PDFContentInterpreter.h"

#include "canvas-pdf/PDFDiagnosticMessages.h"
#include "vector-scene/VectorDiagnostic.h"
#include "vector-scene/VectorElement.h"
#include "vector-scene/VectorPaint.h"
#include "vector-scene/VectorPrimitive.h"
#include "vector-scene/VectorShape.h"
#include "vector-scene/VectorStyle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
// The qpdf headers read this macro while they are being included, so it has to be defined above
// them.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <stdexcept>

namespace KQCanvasPDF {

using namespace KQVectorScene;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using Operand = PDFContentInterpreter::Operand;

// One entry of m_contentStreams, for a stream being read. resource() looks names up in the
// resources, and scan() needs the owning document to wrap the content in a stream object; a form
// takes over its caller's owner.
struct PDFContentInterpreter::StreamFrame {
    QPDFObjectHandle resources;
    QPDF* owner = nullptr;
};

namespace {

// A type of its own lets handlers tell a spent byte budget from a damaged stream. It derives from
// std::runtime_error, so its catch clause has to stand before one for std::exception.
struct ContentTooLarge : std::runtime_error {
    ContentTooLarge()
        : std::runtime_error("content too large")
    {
    }
};

// Collects decoded stream data, refusing to grow past a budget shared by the whole page.
class BoundedBuffer : public Pipeline {
public:
    BoundedBuffer(std::string& output, std::size_t& used, std::size_t limit)
        : Pipeline("bounded content buffer", nullptr)
        , m_output(output)
        , m_used(used)
        , m_limit(limit)
    {
    }
    void write(unsigned char const* data, size_t length) override
    {
        // The min keeps the unsigned subtraction from wrapping. With a limit of 100 and 90 bytes
        // used, a block of 10 is taken and a block of 11 is refused whole, leaving both the output
        // and the count as they were.
        if (length > m_limit - std::min(m_used, m_limit)) {
            // The stream reader may swallow the exception; the flag survives it.
            m_exceeded = true;
            throw ContentTooLarge();
        }
        m_used += length;
        m_output.append(reinterpret_cast<const char*>(data), length);
    }
    void finish() override { }
    bool exceeded() const { return m_exceeded; }

private:
    bool m_exceeded = false;
    std::string& m_output;
    // Refers to the interpreter's counter, so bytes stay counted after this buffer is gone. A form
    // of 1000 bytes drawn three times uses 3000 of the budget.
    std::size_t& m_used;
    std::size_t m_limit;
};

} // namespace

// How deeply arrays and dictionaries nest in content, read lexically: strings (with their escapes
// and balanced parentheses), hexadecimal strings and comments are passed over. Stops counting as
// soon as the depth passes the operand limit.
std::size_t PDFContentInterpreter::contentNestingDepth(std::string_view content)
{
    // Most of a stream is numbers and operators: those are stepped over a byte at a time.
    static constexpr auto significant = [] {
        std::array<bool, 256> table {};
        for (const char c : std::string_view("%([<]>I"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    // Positions past the end count as blank, so an operator that ends the content is still
    // recognised.
    const auto blank = [&](std::size_t at) {
        return at >= content.size()
            || std::string_view(" \t\r\n\f", 5).find(content[at]) != std::string_view::npos
            || content[at] == '\0';
    };
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (std::size_t index = 0; index < content.size(); ++index) {
        while (index < content.size() && !significant[static_cast<unsigned char>(content[index])])
            ++index;
        if (index >= content.size())
            break;
        const char c = content[index];
        if (c == 'I' && index + 1 < content.size() && content[index + 1] == 'D'
            && (index == 0 || blank(index - 1)) && blank(index + 2)) {
            // An inline image's data is binary: passed over up to its EI.
            for (index += 2; index + 1 < content.size(); ++index) {
                // Bytes of the image may happen to spell EI, so it ends the data only between
                // blanks. When none is found, the rest of the content is passed over.
                if (content[index] == 'E' && content[index + 1] == 'I' && blank(index - 1)
                    && blank(index + 2))
                    break;
            }
            ++index;
        } else if (c == '%') {
            while (index < content.size() && content[index] != '\n' && content[index] != '\r')
                ++index;
        } else if (c == '(') {
            int open = 1;
            for (++index; index < content.size() && open > 0; ++index) {
                // The character after a backslash is skipped unread, so an escaped parenthesis
                // neither opens nor closes a level.
                if (content[index] == '\\')
                    ++index;
                else if (content[index] == '(')
                    ++open;
                else if (content[index] == ')')
                    --open;
            }
            // The inner loop stops one past the closing parenthesis and the outer loop adds one
            // more, so without this step the character after the string would be missed.
            --index;
        } else if (c == '[' || (c == '<' && index + 1 < content.size() && content[index + 1] == '<')) {
            // A dictionary opens with two characters. Stepping onto the second keeps it from being
            // read as the start of a hexadecimal string.
            index += c == '<' ? 1 : 0;
            // In "[[1] <</A [2]>>]" the depth runs 1, 2, 1, 2, 3, 2, 1, 0, so the deepest is 3,
            // provided the limit lets the count get that far.
            deepest = std::max(deepest, ++depth);
            if (deepest > maximumOperandNesting)
                return deepest;
        } else if (c == '<') {
            while (index < content.size() && content[index] != '>')
                ++index;
        } else if (c == ']' || (c == '>' && index + 1 < content.size() && content[index + 1] == '>')) {
            index += c == '>' ? 1 : 0;
            // A closer without an opener is ignored at depth zero, where the unsigned count would
            // otherwise wrap to a huge value.
            depth -= depth > 0 ? 1 : 0;
        }
    }
    return deepest;
}

namespace {

// Copies out the parts of a parsed object that operators use. An array keeps only its direct
// numbers, dropping other entries without a trace. Any other kind of object gives a default
// Operand, which still takes a place on the stack and so still separates the operands around it.
Operand operandFrom(QPDFObjectHandle object)
{
    Operand operand;
    if (object.isNumber()) {
        operand.kind = Operand::Kind::number;
        operand.number = object.getNumericValue();
    } else if (object.isName()) {
        operand.kind = Operand::Kind::name;
        operand.name = object.getName();
    } else if (object.isArray()) {
        operand.kind = Operand::Kind::array;
        int count = object.getArrayNItems();
        for (int i = 0; i < count; ++i) {
            QPDFObjectHandle item = object.getArrayItem(i);
            if (item.isNumber())
                operand.numbers.push_back(item.getNumericValue());
        }
    }
    return operand;
}

// Bridges qpdf's parser to the interpreter. The parser calls back for each object in order, so the
// operands of an operator are already stacked when the operator arrives.
class ScannerCallbacks : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit ScannerCallbacks(PDFContentInterpreter& interpreter)
        : m_interpreter(interpreter)
    {
    }
    void handleObject(QPDFObjectHandle object) override
    {
        // The stopped flag stays set, so when a form runs into a limit its own parse ends here,
        // and then its caller's parse ends at the next object.
        if (m_interpreter.stopped()) {
            terminateParsing();
            return;
        }
        if (object.isOperator())
            m_interpreter.handleOperator(object.getOperatorValue());
        else if (!object.isInlineImage())
            m_interpreter.pushOperand(operandFrom(object));
    }
    void handleEOF() override { }

private:
    PDFContentInterpreter& m_interpreter;
};

// The numbers of an array of exactly `count` numbers.
std::optional<std::vector<double>> numberArray(QPDFObjectHandle object, int count)
{
    if (!object.isArray() || object.getArrayNItems() != count)
        return std::nullopt;
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i) {
        QPDFObjectHandle item = object.getArrayItem(i);
        if (!item.isNumber())
            return std::nullopt;
        numbers.push_back(item.getNumericValue());
    }
    return numbers;
}

// The number of components alone picks the colour model: 1 is gray, 3 is RGB and 4 is CMYK. For
// CMYK {0, 1, 1, 0.5}, k is 0.5 and the result is red 0.5, green 0, blue 0. Any other count,
// including none, returns the colour passed as unchanged.
VectorColor colorFrom(const std::vector<double>& components, const VectorColor& unchanged)
{
    switch (components.size()) {
    case 1:
        return {components[0], components[0], components[0], 1};
    case 3:
        return {components[0], components[1], components[2], 1};
    case 4: {
        double k = 1 - components[3];
        return {(1 - components[0]) * k, (1 - components[1]) * k, (1 - components[2]) * k, 1};
    }
    default:
        return unchanged;
    }
}

constexpr const char* tooComplexMessage = "part of the artwork was too complex and was left out";

// The numbers of an array of numbers of any length; none when an entry is not a number.
std::optional<std::vector<double>> numbersOf(QPDFObjectHandle object)
{
    if (!object.isArray())
        return std::nullopt;
    std::vector<double> numbers;
    for (int i = 0, count = object.getArrayNItems(); i < count; ++i) {
        QPDFObjectHandle item = object.getArrayItem(i);
        if (!item.isNumber())
            return std::nullopt;
        numbers.push_back(item.getNumericValue());
    }
    return numbers;
}

// Stitching functions nest; a damaged file may make them refer to themselves.
constexpr int maximumFunctionDepth = 8;

// The outputs of a one-input function (exponential or stitching, or an array of one-output
// functions) at x; none for the kinds that are not read (sampled, PostScript) and for damaged
// ones.
std::optional<std::vector<double>> evaluateFunction(QPDFObjectHandle function, double x, int depth)
{
    // The depth grows by one for each array entry or stitched function entered, so a function that
    // refers to itself ends here with no result instead of recursing without end.
    if (depth > maximumFunctionDepth)
        return std::nullopt;
    if (function.isArray()) {
        std::vector<double> outputs;
        for (int i = 0, count = function.getArrayNItems(); i < count; ++i) {
            auto output = evaluateFunction(function.getArrayItem(i), x, depth + 1);
            // Each entry supplies one colour component, so an entry with several outputs, or none,
            // makes the whole array unusable.
            if (!output || output->size() != 1)
                return std::nullopt;
            outputs.push_back(output->front());
        }
        return outputs;
    }
    QPDFObjectHandle dictionary = function.isStream() ? function.getDict() : function;
    if (!dictionary.isDictionary())
        return std::nullopt;
    QPDFObjectHandle type = dictionary.getKey("/FunctionType");
    if (!type.isInteger())
        return std::nullopt;
    // The ends are sorted first because std::clamp requires its lower bound not to exceed the
    // upper one.
    if (auto domain = numberArray(dictionary.getKey("/Domain"), 2))
        x = std::clamp(x, std::min((*domain)[0], (*domain)[1]), std::max((*domain)[0], (*domain)[1]));
    if (type.getIntValue() == 2) {
        // These defaults stand when /C0 or /C1 is absent, giving one output that runs from 0 to 1.
        // A key that is present but not an array of numbers fails the function instead.
        std::vector<double> c0 {0};
        std::vector<double> c1 {1};
        if (dictionary.hasKey("/C0")) {
            auto numbers = numbersOf(dictionary.getKey("/C0"));
            if (!numbers)
                return std::nullopt;
            c0 = std::move(*numbers);
        }
        if (dictionary.hasKey("/C1")) {
            auto numbers = numbersOf(dictionary.getKey("/C1"));
            if (!numbers)
                return std::nullopt;
            c1 = std::move(*numbers);
        }
        QPDFObjectHandle exponent = dictionary.getKey("/N");
        if (c0.size() != c1.size() || !exponent.isNumber())
            return std::nullopt;
        const double t = std::pow(x, exponent.getNumericValue());
        // A zero input with a negative exponent gives infinity, which must not reach a colour.
        if (!std::isfinite(t))
            return std::nullopt;
        // Interpolates each output in place. With C0 {1, 0, 0}, C1 {0, 0, 1}, N 1 and x 0.25, the
        // result is {0.75, 0, 0.25}.
        for (std::size_t i = 0; i < c0.size(); ++i)
            c0[i] += t * (c1[i] - c0[i]);
        return c0;
    }
    if (type.getIntValue() == 3) {
        auto domain = numberArray(dictionary.getKey("/Domain"), 2);
        QPDFObjectHandle functions = dictionary.getKey("/Functions");
        auto bounds = numbersOf(dictionary.getKey("/Bounds"));
        auto encode = numbersOf(dictionary.getKey("/Encode"));
        if (!domain || !functions.isArray() || !bounds || !encode)
            return std::nullopt;
        const std::size_t count = static_cast<std::size_t>(functions.getArrayNItems());
        // A stitching of n functions needs n - 1 bounds and n pairs in /Encode. The test for zero
        // comes first because count - 1 would wrap, and the indexing below relies on these sizes.
        if (count == 0 || bounds->size() != count - 1 || encode->size() != 2 * count)
            return std::nullopt;
        std::size_t index = 0;
        // An input equal to a bound belongs to the function after it.
        while (index < bounds->size() && x >= (*bounds)[index])
            ++index;
        const double low = index == 0 ? (*domain)[0] : (*bounds)[index - 1];
        const double high = index == count - 1 ? (*domain)[1] : (*bounds)[index];
        const double e0 = (*encode)[2 * index];
        const double e1 = (*encode)[2 * index + 1];
        // Maps the chosen interval onto its /Encode pair. With domain 0 to 1, bounds {0.5}, encode
        // {0, 1, 0, 1} and x 0.75, index is 1, the interval is 0.5 to 1 and t is 0.5. An interval
        // of no width takes the first encode value, avoiding a division by zero.
        const double t = high == low ? e0 : e0 + (x - low) * (e1 - e0) / (high - low);
        return evaluateFunction(functions.getArrayItem(static_cast<int>(index)), t, depth + 1);
    }
    return std::nullopt;
}

// Whether colours of the space are read by their number of components: gray, RGB and CMYK, also
// calibrated or through an ICC profile.
bool componentColorSpace(QPDFObjectHandle space)
{
    // A space with parameters is an array headed by its family name, as in [/ICCBased stream], so
    // the first entry decides. Families not listed below give false, and their shadings are then
    // reported as not imported.
    if (space.isArray() && space.getArrayNItems() > 0)
        space = space.getArrayItem(0);
    if (!space.isName())
        return false;
    const std::string name = space.getName();
    return name == "/DeviceGray" || name == "/DeviceRGB" || name == "/DeviceCMYK" || name == "/CalGray"
        || name == "/CalRGB" || name == "/ICCBased" || name == "/G" || name == "/RGB" || name == "/CMYK";
}

// The measure appendShape() charges against the page's segment budget, for outlines and clips
// alike.
std::size_t segmentCount(const Path& path)
{
    std::size_t count = 0;
    for (const auto& subpath : path.subpaths)
        count += subpath.segments.size();
    return count;
}

// An equivalent path whose area does not depend on the fill rule.
Path normalized(Path path, FillRule rule)
{
    path.fillRule = rule;
    // A non-zero path is returned as it is, which avoids the cost of a boolean operation.
    if (rule == FillRule::nonZero)
        return path;
    platform::Rect bounds = path.bounds();
    // The box reaches one unit beyond the path on every side, so intersecting with it removes
    // nothing. The intersection is done only to have the even-odd area rebuilt as an outline.
    platform::Rect frame {
        {bounds.origin.x - 1, bounds.origin.y - 1}, {bounds.size.width + 2, bounds.size.height + 2}};
    Path box(platform::GraphicsPath::rect(frame), FillRule::nonZero);
    return path.intersection(box);
}

} // namespace

PDFContentInterpreter::PDFContentInterpreter() = default;

PDFContentInterpreter::PDFContentInterpreter(ClipWorkLimits limits)
    : PDFContentInterpreter(limits, ContentLimits())
{
}

// perClip is the allowance each clip operation starts with. perPage goes into m_clipWork, whose
// address is handed to each of those operations so that they share it.
PDFContentInterpreter::PDFContentInterpreter(ClipWorkLimits limits, ContentLimits content)
    : m_contentLimits(content)
    , m_clipWorkPerClip(limits.perClip)
    , m_clipWork(limits.perPage)
{
}
PDFContentInterpreter::~PDFContentInterpreter() = default;

// Reads one page into m_graphics and m_report. Counters, warning flags and graphics state are not
// reset here, so a second call on the same object continues from where the first left them.
// pageBox is kept for paintShading(), which fills it when no clip is set. Exceptions derived from
// std::exception end as warnings and do not reach the caller.
void PDFContentInterpreter::interpret(const QPDFObjectHandle& page, std::optional<platform::Rect> pageBox)
{
    m_pageBox = pageBox;
    try {
        QPDFObjectHandle pageObject = page;
        auto frame = std::make_shared<StreamFrame>();
        frame->owner = pageObject.getOwningQPDF();
        // Resources are inherited down the page tree; a damaged tree may loop.
        QPDFObjectHandle node = pageObject;
        // The search starts at the page itself and the nearest /Resources wins. The step count
        // bounds the walk when /Parent links form a loop.
        for (int depth = 0; depth < 64 && node.isDictionary(); ++depth, node = node.getKey("/Parent")) {
            if (node.hasKey("/Resources")) {
                frame->resources = node.getKey("/Resources");
                break;
            }
        }
        if (!frame->owner)
            return;
        std::string content;
        QPDFObjectHandle contents = pageObject.getKey("/Contents");
        std::vector<QPDFObjectHandle> streams;
        if (contents.isStream())
            streams.push_back(contents);
        else if (contents.isArray())
            for (int i = 0, count = contents.getArrayNItems(); i < count; ++i)
                streams.push_back(contents.getArrayItem(i));
        for (QPDFObjectHandle& stream : streams) {
            if (!stream.isStream())
                continue;
            // Each stream gets a new buffer, but all of them append to the same content and draw
            // on the same byte count.
            BoundedBuffer buffer(content, m_decodedBytes, m_contentLimits.bytes);
            stream.pipeStreamData(&buffer, 0, qpdf_dl_generalized, true);
            // Throwing here leaves before scan(), so a page whose own streams exceed the budget
            // yields no shapes at all, not even from the streams already decoded.
            if (buffer.exceeded())
                throw ContentTooLarge();
            // Keeps the last token of one stream apart from the first of the next: "1" followed by
            // "2 w" must not become "12 w".
            content += '\n';
        }
        scan(frame, content);
    } catch (const ContentTooLarge&) {
        warnOnce(m_sawContentLimit, "A PDF content stream is too large and was skipped", "Do");
    } catch (const std::exception&) {
        warnOnce(m_sawUnreadable, "A PDF content stream could not be read", nullptr);
    }
    m_contentStreams.clear();
    m_operands.clear();
}

// Parses one decoded stream, for the page or, through drawXObject(), for a form. It clears the
// operand stack on entry and on exit, so a caller that still needs its operands has to set them
// aside. A parse that fails part-way keeps the shapes already made.
void PDFContentInterpreter::scan(const std::shared_ptr<StreamFrame>& frame, const std::string& content)
{
    // The reader builds nested arrays and dictionaries recursively and the operands are walked the
    // same way: content nested deeper than any operator takes is refused before either runs.
    if (contentNestingDepth(content) > maximumOperandNesting) {
        warnOnce(m_sawTooDeep, "A PDF content stream nests its operands too deeply and was skipped", nullptr);
        return;
    }
    // Pushed only after the nesting check, whose early return therefore has nothing to pop. The
    // catch below lies before the pop, so a failed parse also leaves the stack of frames balanced.
    m_contentStreams.push_back(frame);
    m_operands.clear();
    try {
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(frame->owner, content);
        ScannerCallbacks callbacks(*this);
        QPDFObjectHandle::parseContentStream(stream, &callbacks);
    } catch (const std::exception&) {
        warnOnce(m_sawUnreadable, "A PDF content stream could not be read", nullptr);
    }
    m_operands.clear();
    m_contentStreams.pop_back();
}

// Each kind of problem has its own flag, so a page with a thousand images reports them once. The
// flag is set for good, and the element named is that of the first occurrence.
void PDFContentInterpreter::warnOnce(bool& flag, const char* message, const char* element)
{
    if (flag)
        return;
    flag = true;
    VectorDiagnostic diagnostic {VectorDiagnostic::Severity::warning, message, std::nullopt};
    if (element)
        diagnostic.element = element;
    m_report.note(std::move(diagnostic));
}

// Counts operands and operators together. With a limit of 3 the fourth token is refused, and from
// then on nothing is counted or handled, as m_stopped stays set.
bool PDFContentInterpreter::countToken()
{
    if (m_stopped)
        return false;
    if (++m_tokenCount > m_contentLimits.tokens) {
        warnOnce(m_sawTokenLimit, "A PDF page has too many operators and operands; the rest were skipped",
            nullptr);
        m_stopped = true;
        return false;
    }
    return true;
}

void PDFContentInterpreter::pushOperand(Operand operand)
{
    if (!countToken())
        return;
    // Operators read only the top of the stack, so the oldest surplus can go.
    if (m_operands.size() >= maximumOperandCount)
        m_operands.pop_front();
    m_operands.push_back(std::move(operand));
}

// Takes the top operand only if it is a number. Another kind stays in place, which lets the caller
// look at it or leave it to be cleared.
std::optional<double> PDFContentInterpreter::popNumber()
{
    if (m_operands.empty() || m_operands.back().kind != Operand::Kind::number)
        return std::nullopt;
    double value = m_operands.back().number;
    m_operands.pop_back();
    return value;
}

std::optional<std::vector<double>> PDFContentInterpreter::popNumbers(std::size_t count)
{
    std::vector<double> numbers(count);
    // Popping yields the last operand first, so the result is filled from the back: "10 20 m"
    // gives {10, 20}. On failure the numbers already popped are lost, which does no harm since
    // handleOperator() clears the stack afterwards.
    for (std::size_t i = count; i > 0; --i) {
        auto number = popNumber();
        if (!number)
            return std::nullopt;
        numbers[i - 1] = *number;
    }
    return numbers;
}

std::optional<std::string> PDFContentInterpreter::popName()
{
    if (m_operands.empty() || m_operands.back().kind != Operand::Kind::name)
        return std::nullopt;
    std::string name = std::move(m_operands.back().name);
    m_operands.pop_back();
    return name;
}

// Closing a subpath or adding a rectangle keeps the current point but leaves no subpath open. A
// line or curve that follows must begin a new one there: after "0 0 10 10 re", "5 5 l" draws from
// (0, 0) to (5, 5).
void PDFContentInterpreter::appendSegmentStart()
{
    if (!m_subpathOpen) {
        m_path.moveTo(m_current);
        m_subpathStart = m_current;
        m_subpathOpen = true;
    }
}

// Carries out one operator with the operands stacked before it. Operands are checked before the
// path or state is touched, so a path operator with missing or wrong operands changes nothing.
// Operators without a branch here only drop their operands.
void PDFContentInterpreter::handleOperator(const std::string& op)
{
    if (!countToken())
        return;
    auto numbers = [&](std::size_t count) { return popNumbers(count); };
    // Closing returns the current point to the start of the subpath, where a following segment
    // then begins. With no subpath open, nothing is added to the path.
    const auto closeSubpath = [&] {
        if (m_subpathOpen)
            m_path.close();
        m_subpathOpen = false;
        m_current = m_subpathStart;
    };
    if (op == "m") {
        if (auto n = numbers(2)) {
            m_current = m_subpathStart = {(*n)[0], (*n)[1]};
            m_path.moveTo(m_current);
            m_subpathOpen = true;
        }
    } else if (op == "l") {
        if (auto n = numbers(2)) {
            appendSegmentStart();
            m_current = {(*n)[0], (*n)[1]};
            m_path.lineTo(m_current);
        }
    } else if (op == "c") {
        if (auto n = numbers(6)) {
            appendSegmentStart();
            m_current = {(*n)[4], (*n)[5]};
            m_path.curveTo({(*n)[0], (*n)[1]}, {(*n)[2], (*n)[3]}, m_current);
        }
    } else if (op == "v") {
        if (auto n = numbers(4)) {
            appendSegmentStart();
            // The current point doubles as the first control point, so it has to be copied before
            // m_current moves to the end of the curve.
            platform::Point first = m_current;
            m_current = {(*n)[2], (*n)[3]};
            m_path.curveTo(first, {(*n)[0], (*n)[1]}, m_current);
        }
    } else if (op == "y") {
        if (auto n = numbers(4)) {
            appendSegmentStart();
            m_current = {(*n)[2], (*n)[3]};
            // Here the end point also serves as the second control point.
            m_path.curveTo({(*n)[0], (*n)[1]}, m_current, m_current);
        }
    } else if (op == "re") {
        if (auto n = numbers(4)) {
            auto [x, y, w, h] = std::tuple((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
            // "10 20 30 40 re" visits (10, 20), (40, 20), (40, 60) and (10, 60). A negative width
            // or height is kept and just runs the outline the other way.
            m_path.moveTo({x, y}).lineTo({x + w, y}).lineTo({x + w, y + h}).lineTo({x, y + h}).close();
            m_current = m_subpathStart = {x, y};
            m_subpathOpen = false;
        }
    } else if (op == "h") {
        closeSubpath();
    } else if (op == "S") {
        paint(false, true, false);
    } else if (op == "s") {
        closeSubpath();
        paint(false, true, false);
    } else if (op == "f" || op == "F") {
        paint(true, false, false);
    } else if (op == "f*") {
        paint(true, false, true);
    } else if (op == "B") {
        paint(true, true, false);
    } else if (op == "B*") {
        paint(true, true, true);
    } else if (op == "b") {
        closeSubpath();
        paint(true, true, false);
    } else if (op == "b*") {
        closeSubpath();
        paint(true, true, true);
    } else if (op == "n") {
        finishPath();
    } else if (op == "W" || op == "W*") {
        // Only noted here. finishPath() applies the clip after the path has been painted, so the
        // painting operator that follows still uses the old clip.
        m_pendingClip = true;
        m_pendingClipEvenOdd = op == "W*";
    } else if (op == "q") {
        save();
    } else if (op == "Q") {
        // Saves past the depth limit are the innermost ones, so their Q operators arrive first and
        // must be used up before a real state is restored.
        if (m_skippedSaves > 0)
            --m_skippedSaves;
        else
            restore();
    } else if (op == "cm") {
        if (auto n = numbers(6)) {
            platform::AffineTransform matrix {(*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4], (*n)[5]};
            // The new matrix goes in front of the current one, in the same order drawXObject()
            // uses for a form's /Matrix.
            m_state.ctm = matrix.concatenating(m_state.ctm);
        }
    } else if (op == "w") {
        if (auto n = popNumber())
            m_state.lineWidth = *n;
    } else if (op == "J" || op == "j") {
        if (auto n = popNumber()) {
            // The range is tested before the cast because converting a double that does not fit
            // the integer is undefined. A value of 1.9 becomes 1; integers outside 0 to 2 are
            // stored and clamped later in paint().
            double value = std::trunc(*n);
            if (std::isfinite(value) && value >= std::numeric_limits<std::int32_t>::min()
                && value <= std::numeric_limits<std::int32_t>::max())
                (op == "J" ? m_state.lineCap : m_state.lineJoin) = static_cast<std::int32_t>(value);
        }
    } else if (op == "M") {
        if (auto n = popNumber())
            m_state.miterLimit = *n;
    } else if (op == "d") {
        auto phase = popNumber();
        // The phase lies on top of the array: "[3 2] 1 d" stores {3, 2} with phase 1. Without an
        // array below it the old dash stays, while an empty array is stored and gives a solid
        // line.
        if (phase && !m_operands.empty() && m_operands.back().kind == Operand::Kind::array) {
            m_state.dash = std::move(m_operands.back().numbers);
            m_operands.pop_back();
            m_state.dashPhase = *phase;
        }
    } else if (op == "g" || op == "G") {
        if (auto n = numbers(1))
            (op == "g" ? m_state.fill : m_state.stroke) = colorFrom(*n, {});
    } else if (op == "rg" || op == "RG") {
        if (auto n = numbers(3))
            (op == "rg" ? m_state.fill : m_state.stroke) = colorFrom(*n, {});
    } else if (op == "k" || op == "K") {
        if (auto n = numbers(4))
            (op == "k" ? m_state.fill : m_state.stroke) = colorFrom(*n, {});
    } else if (op == "sc" || op == "scn") {
        setColorComponents(true);
    } else if (op == "SC" || op == "SCN") {
        setColorComponents(false);
    } else if (op == "Do") {
        drawXObject();
    } else if (op == "BT") {
        warnOnce(m_sawText, "PDF text is not imported", "BT");
    } else if (op == "gs") {
        setGraphicsState();
    } else if (op == "sh") {
        paintShading();
    }
    // Every operator consumes its operands; what it did not read is dropped with them.
    m_operands.clear();
}

// Handles the colour operators whose operand count varies. From "1 0 0 /P1 scn" it takes the name
// P1 and the components {1, 0, 0}. A shading pattern sets its first colour or leaves the colour
// alone; any other pattern falls back to the components, and without usable components the colour
// stays as it was.
void PDFContentInterpreter::setColorComponents(bool fill)
{
    std::vector<double> components;
    std::optional<std::string> name;
    while (!m_operands.empty()) {
        const Operand& top = m_operands.back();
        if (top.kind == Operand::Kind::number)
            components.push_back(top.number);
        else if (top.kind != Operand::Kind::name)
            break;
        else if (!name)
            name = top.name;
        m_operands.pop_back();
    }
    // The components were popped last to first.
    std::ranges::reverse(components);
    VectorColor& color = fill ? m_state.fill : m_state.stroke;
    QPDFObjectHandle pattern = name ? resource("/Pattern", *name) : QPDFObjectHandle();
    QPDFObjectHandle dictionary = pattern.isStream() ? pattern.getDict() : pattern;
    if (dictionary.isDictionary()) {
        QPDFObjectHandle type = dictionary.getKey("/PatternType");
        if (type.isInteger() && type.getIntValue() == 2) {
            if (auto first = shadingColor(dictionary.getKey("/Shading")))
                color = *first;
            return;
        }
        // A tiling pattern: an uncoloured one is drawn in the colour given with it.
        warnOnce(m_sawPattern, "PDF pattern is not imported", fill ? "scn" : "SCN");
    }
    color = colorFrom(components, color);
}

// Looks from the innermost stream outwards, so a form's own entry hides one of the same name in
// its caller, and a name the form lacks is still found further out. When nothing matches, the
// result is a default handle, so callers test its type before use.
QPDFObjectHandle PDFContentInterpreter::resource(const char* category, const std::string& name)
{
    for (auto frame = m_contentStreams.rbegin(); frame != m_contentStreams.rend(); ++frame) {
        QPDFObjectHandle resources = (*frame)->resources;
        if (!resources.isDictionary())
            continue;
        QPDFObjectHandle dictionary = resources.getKey(category);
        if (dictionary.isDictionary() && dictionary.hasKey(name))
            return dictionary.getKey(name);
    }
    return QPDFObjectHandle();
}

// Applies the entries of a named parameter dictionary that are present and usable, each by itself.
// A missing, non-numeric or non-finite value leaves its field as it was.
void PDFContentInterpreter::setGraphicsState()
{
    auto name = popName();
    if (!name)
        return;
    QPDFObjectHandle parameters = resource("/ExtGState", *name);
    if (!parameters.isDictionary())
        return;
    auto number = [&](const char* key) -> std::optional<double> {
        QPDFObjectHandle value = parameters.getKey(key);
        if (!value.isNumber())
            return std::nullopt;
        const double number = value.getNumericValue();
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    };
    if (auto alpha = number("/ca"))
        m_state.fillAlpha = std::clamp(*alpha, 0.0, 1.0);
    if (auto alpha = number("/CA"))
        m_state.strokeAlpha = std::clamp(*alpha, 0.0, 1.0);
    if (auto width = number("/LW"))
        m_state.lineWidth = *width;
    for (auto [key, field] : {std::pair {"/LC", &m_state.lineCap}, std::pair {"/LJ", &m_state.lineJoin}}) {
        // Here a style outside 0 to 2 is ignored, so the previous one stays, and the range test
        // also makes the cast well defined.
        if (auto value = number(key); value && *value >= 0 && *value <= 2)
            *field = static_cast<std::int32_t>(*value);
    }
    if (auto limit = number("/ML"))
        m_state.miterLimit = *limit;
    QPDFObjectHandle mask = parameters.getKey("/SMask");
    if (mask.isDictionary() || mask.isStream())
        warnOnce(m_sawSoftMask, "PDF soft mask is not imported", "gs");
}

// Stands in for a whole gradient with the colour at the start of its domain. It reports one of two
// warnings, depending on whether a colour was found, so callers need not warn again. Shadings
// other than axial and radial, colour spaces not read by components, and functions that cannot be
// evaluated give none.
std::optional<VectorColor> PDFContentInterpreter::shadingColor(QPDFObjectHandle shading)
{
    QPDFObjectHandle dictionary = shading.isStream() ? shading.getDict() : shading;
    std::optional<VectorColor> color;
    if (dictionary.isDictionary() && componentColorSpace(dictionary.getKey("/ColorSpace"))) {
        QPDFObjectHandle type = dictionary.getKey("/ShadingType");
        // Axial and radial shadings run their function from the start of the domain outwards.
        if (type.isInteger() && (type.getIntValue() == 2 || type.getIntValue() == 3)) {
            // The start is 0 unless /Domain says otherwise; with /Domain [0.2 1] the function is
            // evaluated at 0.2.
            double start = 0;
            if (auto domain = numberArray(dictionary.getKey("/Domain"), 2))
                start = (*domain)[0];
            if (auto components = evaluateFunction(dictionary.getKey("/Function"), start, 0)) {
                if (components->size() == 1 || components->size() == 3 || components->size() == 4)
                    color = colorFrom(*components, {});
            }
        }
    }
    if (color)
        warnOnce(m_sawShadingColor, PDFDiagnosticMessages::shadingFirstColour, "sh");
    else
        warnOnce(m_sawShading, "PDF shading is not imported", "sh");
    return color;
}

// Paints a named shading as one flat colour over an area worked out here. With neither a clip nor
// a page box there is no area to fill, and nothing is added.
void PDFContentInterpreter::paintShading()
{
    auto name = popName();
    if (!name) {
        warnOnce(m_sawShading, "PDF shading is not imported", "sh");
        return;
    }
    auto color = shadingColor(resource("/Shading", *name));
    if (!color)
        return;
    // The shading fills the clip in force, or the page.
    std::optional<Path> region = m_state.clip;
    if (!region && m_pageBox)
        region = Path(platform::GraphicsPath::rect(*m_pageBox), FillRule::nonZero);
    if (!region || region->isEmpty())
        return;
    QPDFObjectHandle shading = resource("/Shading", *name);
    QPDFObjectHandle dictionary = shading.isStream() ? shading.getDict() : shading;
    // The lookup can go without a type check because shadingColor() has already found a colour in
    // the same dictionary. /BBox is in the shading's own coordinates and needs the current matrix
    // before it can meet the region, which is in page coordinates.
    if (auto box = numberArray(dictionary.getKey("/BBox"), 4)) {
        auto [x0, y0, x1, y1] = std::tuple((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
        // The corners may come in any order: [50 80 10 20] gives origin (10, 20) and size 40 by
        // 60.
        platform::Rect rect {{std::min(x0, x1), std::min(y0, y1)}, {std::abs(x1 - x0), std::abs(y1 - y0)}};
        Path boxPath = Path(platform::GraphicsPath::rect(rect), FillRule::nonZero).applying(m_state.ctm);
        KQCanvasCore::BooleanWorkBudget work(m_clipWorkPerClip, &m_clipWork);
        KQCanvasCore::BooleanWorkBudget::Scope scope(work);
        Path clipped = region->intersection(boxPath);
        // A cut-short intersection cannot be relied on as an outline, so the shading is left out
        // rather than painted over the wrong area.
        if (work.exhausted()) {
            warnOnce(m_sawTooComplex, tooComplexMessage, "sh");
            return;
        }
        region = std::move(clipped);
    }
    if (region->isEmpty())
        return;
    VectorStyle style;
    style.fill = VectorPaint::color(*color);
    style.fillRule = FillRule::nonZero;
    if (m_state.fillAlpha < 1)
        style.fillOpacity = m_state.fillAlpha;
    // The region already includes the clip, so attaching the clip again would only store it twice
    // and use up more of the segment budget.
    appendShape(*region, style, false);
}

void PDFContentInterpreter::save()
{
    // Each saved state is a full copy with its clip; a million nested saves would hold them all.
    // Past the limit a save only counts, so that its Q restores nothing.
    if (m_stack.size() >= maximumStateDepth) {
        ++m_skippedSaves;
        warnOnce(m_sawStateDepthLimit,
            "A PDF page saves its graphics state too deeply; the deepest saves were ignored", "q");
        return;
    }
    m_stack.push_back(m_state);
}

// A Q with no matching q is ignored. Inside a form the floor is the depth at which the form was
// entered, so surplus Q operators there cannot pop the caller's states.
void PDFContentInterpreter::restore()
{
    if (m_stack.size() <= m_stackFloor)
        return;
    m_state = std::move(m_stack.back());
    m_stack.pop_back();
}

// Adds the current path as a shape and then ends the path. An empty path adds nothing, but
// finishPath() still has to run to deal with a pending clip and start afresh.
void PDFContentInterpreter::paint(bool fill, bool stroke, bool evenOdd)
{
    // Points are collected in user coordinates and transformed here, with the matrix in force at
    // the time of painting.
    Path pagePath = Path(m_path.build(), FillRule::nonZero).applying(m_state.ctm);
    if (!pagePath.isEmpty()) {
        // The outline is already in page coordinates, so widths and dashes need the matrix's scale
        // too. For "2 0 0 2 0 0 cm" the determinant is 4 and w is 2, so a line width of 3 becomes
        // 6. Under uneven scaling w is the geometric mean: factors 4 and 1 also give 2.
        double w = std::sqrt(std::abs(m_state.ctm.determinant()));
        VectorStyle style;
        if (fill) {
            style.fill = VectorPaint::color(m_state.fill);
            style.fillRule = evenOdd ? FillRule::evenOdd : FillRule::nonZero;
            if (m_state.fillAlpha < 1)
                style.fillOpacity = m_state.fillAlpha;
        } else {
            style.fill = VectorPaint::none();
        }
        if (stroke) {
            style.stroke = VectorPaint::color(m_state.stroke);
            if (m_state.strokeAlpha < 1)
                style.strokeOpacity = m_state.strokeAlpha;
            style.strokeWidth = w * m_state.lineWidth;
            // J and j may have stored any 32-bit integer, so the value is brought into the range 0
            // to 2 before it is cast to the enum.
            style.lineCap = static_cast<platform::LineCap>(std::clamp(m_state.lineCap, 0, 2));
            style.lineJoin = static_cast<platform::LineJoin>(std::clamp(m_state.lineJoin, 0, 2));
            style.miterLimit = m_state.miterLimit;
            if (!m_state.dash.empty()) {
                std::vector<double> pattern;
                for (double length : m_state.dash)
                    pattern.push_back(length * w);
                style.dashPattern = std::move(pattern);
                style.dashPhase = w * m_state.dashPhase;
            }
        }
        appendShape(pagePath, style, true);
    }
    finishPath();
}

// The one place where shapes are added, so both page limits are enforced here. Exceeding either
// sets m_stopped, which ends the page and keeps the shapes made so far. Pass clipped as false when
// the outline already takes the clip into account.
void PDFContentInterpreter::appendShape(const Path& pagePath, const VectorStyle& style, bool clipped)
{
    if (m_stopped)
        return;
    const bool withClip = clipped && m_state.clip;
    // Every shape keeps its own copies of its outline and of the clip.
    std::size_t segments = segmentCount(pagePath) + (withClip ? segmentCount(*m_state.clip) : 0);
    if (m_graphics.size() >= maximumShapeCount) {
        warnOnce(m_sawShapeLimit, "A PDF page has too many shapes; the rest were skipped", nullptr);
        m_stopped = true;
        return;
    }
    // Written as a subtraction so that a large sum cannot overflow. It cannot wrap either, as
    // m_segmentCount is raised only after this test and so never passes the maximum.
    if (segments > maximumSegmentCount - m_segmentCount) {
        warnOnce(m_sawTooComplex, tooComplexMessage, nullptr);
        m_stopped = true;
        return;
    }
    m_segmentCount += segments;
    VectorShape shape {VectorPrimitive {VectorPrimitive::PathData {pagePath}}, pagePath, {}, style,
        std::nullopt, VectorElement {"path", {}, {}}, std::nullopt};
    if (withClip) {
        // The clip becomes a one-shape clipPath, already in page coordinates like the outline it
        // cuts.
        VectorShape clip {VectorPrimitive {VectorPrimitive::PathData {*m_state.clip}}, *m_state.clip, {},
            VectorStyle(), std::nullopt, VectorElement {"clipPath", {}, {}}, std::nullopt};
        shape.clipPath = std::vector<VectorGraphic> {VectorGraphic(std::move(clip))};
    }
    m_graphics.emplace_back(std::move(shape));
}

// Ends the current path, for n directly and for the painting operators through paint(). The
// pending clip has to be built before m_path is replaced, since it uses the same outline. An empty
// path leaves the clip as it was.
void PDFContentInterpreter::finishPath()
{
    if (m_pendingClip) {
        m_pendingClip = false;
        Path pagePath = Path(m_path.build(), FillRule::nonZero).applying(m_state.ctm);
        if (!pagePath.isEmpty())
            intersectClip(
                std::move(pagePath), m_pendingClipEvenOdd ? FillRule::evenOdd : FillRule::nonZero, "W");
    }
    m_path = platform::GraphicsPathBuilder();
    m_subpathOpen = false;
}

// Narrows the clip by a path in page coordinates; within a state it can only shrink, and Q brings
// the wider one back. The element names the operator for the warning.
void PDFContentInterpreter::intersectClip(Path pagePath, FillRule rule, const char* element)
{
    // The first non-zero clip can be taken over as it is, so the common case spends no boolean
    // work.
    if (rule == FillRule::nonZero && !m_state.clip) {
        m_state.clip = std::move(pagePath);
        return;
    }
    // The budget covers both the even-odd conversion and the intersection, so its scope has to
    // open before normalized() is called.
    KQCanvasCore::BooleanWorkBudget work(m_clipWorkPerClip, &m_clipWork);
    KQCanvasCore::BooleanWorkBudget::Scope scope(work);
    Path clip = normalized(std::move(pagePath), rule);
    if (m_state.clip)
        clip = m_state.clip->intersection(clip);
    // A boolean cut short gives an outline that may be far from the clip; the shapes after it keep
    // the clip they had.
    if (work.exhausted()) {
        warnOnce(m_sawTooComplex, tooComplexMessage, element);
        return;
    }
    m_state.clip = std::move(clip);
}

// Runs a form's content as if it stood in place of the Do, inside a state of its own. The form is
// decoded first; then path, stack floor and operands are set aside, matrix and box are applied,
// and scan() reads the content. Everything is put back in the end, so a form changes only the
// shapes, the report and the page-wide counters.
void PDFContentInterpreter::drawXObject()
{
    auto name = popName();
    if (!name || m_contentStreams.empty())
        return;
    QPDFObjectHandle xobject = resource("/XObject", *name);
    if (!xobject.isStream())
        return;
    QPDFObjectHandle dictionary = xobject.getDict();
    if (!dictionary.isDictionary())
        return;
    QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
    if (!subtype.isName() || subtype.getName() != "/Form") {
        warnOnce(m_sawImage, "PDF image is not imported", "Do");
        return;
    }
    // Depth stops forms that draw themselves. The count below stops wide nesting, which depth
    // alone does not: forms that each draw the next one twice double the work at every level. It
    // is therefore never lowered.
    if (m_formDepth >= maximumFormDepth) {
        warnOnce(m_sawFormRecursion, "A PDF form nested too deeply (or cyclically) and was skipped", "Do");
        return;
    }
    if (m_formCount >= maximumFormCount) {
        warnOnce(m_sawFormCountLimit, "A PDF page uses forms too many times; the rest were skipped", "Do");
        return;
    }
    ++m_formCount;

    std::string content;
    try {
        BoundedBuffer buffer(content, m_decodedBytes, m_contentLimits.bytes);
        xobject.pipeStreamData(&buffer, 0, qpdf_dl_generalized, true);
        if (buffer.exceeded())
            throw ContentTooLarge();
    } catch (const ContentTooLarge&) {
        warnOnce(m_sawContentLimit, "A PDF content stream is too large and was skipped", "Do");
        // Unlike the other refusals here, this one ends the page, because the byte budget is
        // shared.
        m_stopped = true;
        return;
    }

    // Everything read from the file comes before the state changes, so that a damaged object
    // cannot leave the stack half-entered.
    auto formMatrix = numberArray(dictionary.getKey("/Matrix"), 6);
    auto formBox = numberArray(dictionary.getKey("/BBox"), 4);
    auto frame = std::make_shared<StreamFrame>();
    frame->owner = m_contentStreams.back()->owner;
    // A form without /Resources puts its own dictionary in that place; names not found there are
    // looked up in the callers' frames by resource().
    frame->resources = dictionary.hasKey("/Resources") ? dictionary.getKey("/Resources") : dictionary;

    platform::GraphicsPathBuilder keptPath = std::move(m_path);
    platform::Point keptCurrent = m_current;
    platform::Point keptStart = m_subpathStart;
    bool keptOpen = m_subpathOpen;
    m_path = platform::GraphicsPathBuilder();
    m_subpathOpen = false;
    // Pushed directly instead of through save(), which may skip at the depth limit; the restore()
    // at the end relies on this entry being there.
    m_stack.push_back(m_state);
    std::size_t keptFloor = m_stackFloor;
    std::size_t entryDepth = m_stack.size();
    // Set after the push, so the entry state lies below the floor, out of reach of the form's own
    // Q operators.
    m_stackFloor = entryDepth;
    // Saves the form skipped end with it, as the states it saved do.
    std::size_t keptSkippedSaves = std::exchange(m_skippedSaves, 0);

    // A transparency group is composited as a whole with the alpha in force where it is painted,
    // and its own content starts fully opaque. Scene groups carry no opacity, so the content is
    // imported opaque, and a translucent group says so.
    QPDFObjectHandle group = dictionary.getKey("/Group");
    if (group.isDictionary() && group.getKey("/S").isName()
        && group.getKey("/S").getName() == "/Transparency") {
        if (m_state.fillAlpha < 1 || m_state.strokeAlpha < 1)
            warnOnce(m_sawGroupOpacity, PDFDiagnosticMessages::groupOpacity, "Do");
        // Changed after the state was pushed, so the caller's alpha values come back with it.
        m_state.fillAlpha = 1;
        m_state.strokeAlpha = 1;
    }
    if (const auto& m = formMatrix) {
        platform::AffineTransform matrix {(*m)[0], (*m)[1], (*m)[2], (*m)[3], (*m)[4], (*m)[5]};
        // Must come before the box is applied, since /BBox is given in the form's coordinates and
        // has to pass through /Matrix as well.
        m_state.ctm = matrix.concatenating(m_state.ctm);
    }
    if (const auto& box = formBox) {
        auto [x0, y0, x1, y1] = std::tuple((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
        platform::Rect rect {{std::min(x0, x1), std::min(y0, y1)}, {std::abs(x1 - x0), std::abs(y1 - y0)}};
        Path boxPath = Path(platform::GraphicsPath::rect(rect), FillRule::nonZero).applying(m_state.ctm);
        if (!boxPath.isEmpty())
            intersectClip(std::move(boxPath), FillRule::nonZero, "Do");
    }

    // scan() empties the operand stack, so the caller's operands are held here while the form is
    // read.
    auto callerOperands = std::move(m_operands);
    ++m_formDepth;
    scan(frame, content);
    --m_formDepth;
    m_operands = std::move(callerOperands);

    // States the form saved and never restored go; then the caller's state comes back.
    m_stack.resize(entryDepth);
    // The floor has to be lowered before restore(), which would otherwise see the stack at its
    // floor and leave the caller's state unrestored.
    m_stackFloor = keptFloor;
    m_skippedSaves = keptSkippedSaves;
    restore();
    m_path = std::move(keptPath);
    m_current = keptCurrent;
    m_subpathStart = keptStart;
    m_subpathOpen = keptOpen;
    // A W in the form that no painting operator followed would otherwise clip with the caller's
    // next path.
    m_pendingClip = false;
}

} // namespace KQCanvasPDF
