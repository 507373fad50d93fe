// The libFuzzer entry point for the PDF content interpreter. Bytes that start like a PDF file are
// read as a whole document; any other bytes become the content stream of a one-page document
// whose resources name nested forms (with an unbalanced Q and a form that calls itself) and an
// image, so that the operators, the state stack and the form handling all see the input. The first page's
// shapes are drawn small. Nothing may crash, hang or exhaust memory. The unit tests call it on
// seeds and their mutations; scripts/fuzz.sh runs it under libFuzzer.

#include "canvas-pdf/PDFContentInterpreter.h"
#include "canvas-pdf/tests/PDFTestDocuments.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

std::string documentAround(const std::string& content)
{
    using PDFTestDocuments::stream;
    // F saves once and restores three times, then calls G; G calls itself until the nesting limit.
    // Neither draws the input again: a form that did would let every call in the input double
    // the page's work, and most of the fuzzer's time would go there.
    return PDFTestDocuments::page(content, "/Resources << /XObject << /F 5 0 R /Im 7 0 R >> >>",
        {stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Matrix [0.5 0 0 0.5 10 10] "
                "/Resources << /XObject << /G 6 0 R >> >>",
             "q Q Q Q 1 0 0 rg 0 0 4 4 re f /G Do Q 0 0 2 2 re f"),
            stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /G 6 0 R >> >>",
                "q 0 0 1 1 re W n 0.9 0 0 0.9 0 0 cm /G Do 0 0 1 1 re f"),
            stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace "
                   "/DeviceGray",
                std::string(1, '\x80'))});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string file
        = input.starts_with("%PDF-") ? std::string(input) : documentAround(std::string(input));
    QPDF document;
    document.setSuppressWarnings(true);
    std::vector<QPDFPageObjectHelper> pages;
    try {
        document.processMemoryFile("fuzz input", file.data(), file.size());
        pages = QPDFPageDocumentHelper(document).getAllPages();
    } catch (const std::exception&) {
        return 0;
    }
    if (pages.empty())
        return 0;
    // The sanitizers and coverage make the boolean work about ten times slower than a release
    // build, so a quarter of the budgets keeps a page that spends all of it inside the timeout;
    // the budget's bookkeeping is the same at any size. Reading content slows down more than
    // that, so the page gets a tenth of its content.
    using Interpreter = KQCanvasPDF::PDFContentInterpreter;
    Interpreter interpreter(
        Interpreter::ClipWorkLimits {Interpreter::maximumClipWork / 4, Interpreter::maximumPageClipWork / 4},
        Interpreter::ContentLimits {
            Interpreter::maximumTokenCount / 10, Interpreter::maximumContentBytes / 10});
    interpreter.interpret(pages.front().getObjectHandle());
    KQVectorScene::VectorScene scene;
    scene.root.children = interpreter.graphics();
    scene.viewBox = platform::Rect::make(0, 0, 100, 100);
    KQVectorScene::VectorSceneRasterizer().makeImage(scene, {16, 16});
    return 0;
}
