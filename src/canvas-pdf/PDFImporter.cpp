#include "canvas-pdf/PDFImporter.h"

#include "canvas-pdf/PDFContentInterpreter.h"
#include "canvas-pdf/PDFImportError.h"

#include <cmath>
#include <optional>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <string>

namespace KQCanvasPDF {

using namespace KQVectorScene;

namespace {

std::optional<platform::Rect> boxFrom(QPDFObjectHandle box)
{
    if (!box.isRectangle())
        return std::nullopt;
    QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
    platform::Rect rect {
        {std::min(r.llx, r.urx), std::min(r.lly, r.ury)}, {std::abs(r.urx - r.llx), std::abs(r.ury - r.lly)}};
    if (!std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width)
        || !std::isfinite(rect.size.height) || rect.size.width <= 0 || rect.size.height <= 0)
        return std::nullopt;
    return rect;
}

} // namespace

std::pair<VectorScene, VectorImportReport> PDFImporter::makeScene(std::span<const std::uint8_t> bytes) const
{
    QPDF document;
    document.setSuppressWarnings(true);
    std::vector<QPDFPageObjectHelper> pages;
    try {
        document.processMemoryFile("PDF import", reinterpret_cast<const char*>(bytes.data()), bytes.size());
        pages = QPDFPageDocumentHelper(document).getAllPages();
    } catch (const std::exception&) {
        throw PDFImportError(PDFImportError::Kind::cannotOpenDocument);
    }
    if (pages.empty())
        throw PDFImportError(PDFImportError::Kind::noPages);
    QPDFPageObjectHelper page = pages.front();

    platform::Rect pageBox;
    std::optional<int> rotation;
    try {
        auto media = boxFrom(page.getMediaBox());
        auto crop = boxFrom(page.getAttribute("/CropBox", false));
        pageBox = crop ? *crop : media.value_or(platform::Rect {});
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        if (rotate.isInteger() && rotate.getIntValue() % 360 != 0)
            rotation = static_cast<int>(rotate.getIntValue() % 360);
    } catch (const std::exception&) {
        pageBox = {};
    }

    PDFContentInterpreter interpreter;
    interpreter.interpret(
        page.getObjectHandle(), pageBox.isEmpty() ? std::nullopt : std::optional<platform::Rect>(pageBox));

    VectorScene scene;
    scene.root.children = interpreter.graphics();
    scene.root.source = VectorElement {"svg", {}, {}};
    scene.viewBox = pageBox;
    scene.intrinsicSize = pageBox.size;
    VectorImportReport report = interpreter.report();
    if (rotation)
        report.note({VectorDiagnostic::Severity::info,
            "The PDF page's /Rotate of " + std::to_string(*rotation) + " degrees is not applied", "page"});
    return {std::move(scene), std::move(report)};
}

} // namespace KQCanvasPDF
