/*
 * Produces and caches one template bitmap per tool. A request goes from icon to renderIcon, which
 * finds the tool's document and has renderDocument read, compile and draw it; if any of those
 * steps gives nothing, the glyph from PaletteSymbolIcons is drawn instead. Both routes end in a
 * premultiplied 44-pixel image with its ink fitted into the middle 38 pixels.
 */
#include "OrvaneAppKitWidgets/Palettes/ToolIconLibrary.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteSymbolIcons.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/ui/DocumentContainer.h"

#include <QPainter>
#include <map>

namespace OrvaneAppKitWidgets::ToolIconLibrary {

namespace {

// Fixed values, so the icons take nothing from an open document's settings. The colours matter
// little because the result is used for its coverage.
OrvaneCore::PresentationContext toolIconPresentation()
{
    OrvaneCore::PresentationContext presentation;
    presentation.weight = OrvaneCore::Weight::regular;
    presentation.renderMode = OrvaneCore::RenderMode::hierarchical;
    presentation.scale = OrvaneCore::Scale::small;
    presentation.vdsValue = 1.0;
    presentation.monochromeColour = OrvaneCore::RGBAColor::black;
    presentation.hierarchicalColour = OrvaneCore::RGBAColor::black;
    presentation.tintColour = OrvaneCore::RGBAColor {0, 0.48, 1, 1};
    presentation.previewTextEnabled = true;
    presentation.previewText = "Hello World";
    presentation.canvasColourScheme = OrvaneCore::CanvasColorScheme::light;
    presentation.canvasCustomBackground = OrvaneCore::RGBAColor::white;
    return presentation;
}

QImage toolIconImage(const platform::Image& image)
{
    const auto bytes = image.premultipliedARGB32();
    QImage wrapped(bytes.data(), image.width(), image.height(), static_cast<qsizetype>(image.stride()),
        QImage::Format_ARGB32_Premultiplied);
    // The wrapped image merely borrows the pixel buffer; the deep copy owns its pixels and can
    // outlive the image being converted.
    return wrapped.copy();
}

// The fallback glyph drawn at the bitmap size.
QImage toolIconGlyph(ToolKind tool)
{
    QImage image(bitmapSide, bitmapSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // 38 / 16 gives a scale of 2.375, and the offset is (44 - 38) / 2 = 3, so the glyph's 16-unit
    // box covers pixels 3 to 41 each way.
    const double scale = static_cast<double>(inkSide) / 16;
    painter.translate((bitmapSide - inkSide) / 2.0, (bitmapSide - inkSide) / 2.0);
    painter.scale(scale, scale);
    const auto glyph = PaletteSymbolIcons::glyph(symbolName(tool));
    if (glyph.stroked) {
        // The pen is scaled with the painter: 1.4 units come out about 3.3 pixels wide.
        painter.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
    }
    painter.drawPath(glyph.path);
    return image;
}

} // namespace

std::optional<std::filesystem::path> toolIconsFolder()
{
    const auto adornments = AdornmentSeedLibrary::adornmentsFolder();
    if (!adornments)
        return std::nullopt;
    // The folder is looked for beside the adornments folder. The error_code overload makes a file
    // system error count as no folder instead of throwing.
    auto folder = adornments->parent_path() / "ToolIcons";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

std::optional<platform::Image> renderDocument(const std::filesystem::path& document)
{
    std::error_code missing;
    if (!std::filesystem::exists(document, missing))
        return std::nullopt;
    auto controller = OrvaneCore::OrvaneModelController::create(nullptr);
    // Reading can fail by returning false or by throwing; both give no image, which leads icon to
    // the fallback glyph.
    try {
        if (!controller->read(platform::DocumentContainer::read(document).package))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::shared_ptr<OrvaneCore::VariantModel> primary;
    for (const auto& variant : controller->variants()->all())
        if (variant->role() == OrvaneCore::VariantRole::primary) {
            primary = variant;
            break;
        }
    const auto alternate = primary ? primary->primaryAlternate() : nullptr;
    if (!alternate)
        return std::nullopt;
    const auto viewModel = OrvaneViewModel::make(controller);
    const auto layers = viewModel->previewCompile().compiledLayers(alternate).layers;
    const auto presentation = toolIconPresentation();
    const auto bounds = CompiledSymbolImage::inkBounds(layers, presentation.weight);
    if (!bounds)
        return std::nullopt;
    auto context = platform::CairoGraphicsContext::createImage(bitmapSide, bitmapSide);
    if (!context)
        return std::nullopt;
    // The smaller ratio keeps the proportions and fits both sides. Ink of 100 × 50 units gets
    // min(0.38, 0.76) = 0.38 and is drawn 38 × 19 pixels.
    const double scale = std::min(inkSide / bounds->width(), inkSide / bounds->height());
    // The y axis is flipped by the negative scale below, so this offset places the ink's lower
    // edge. For the 38 × 19 example it is (3, 31.5), and the ink reaches up to 12.5, leaving equal
    // margins.
    context->translate(
        (bitmapSide - bounds->width() * scale) / 2, (bitmapSide + bounds->height() * scale) / 2);
    context->scale(scale, -scale);
    // Given last and so applied first to the coordinates: it brings the ink's minimum corner to
    // the origin before scaling.
    context->translate(-bounds->minX(), -bounds->minY());
    CompiledSymbolImage::draw(layers, presentation.weight, presentation, std::nullopt, *context);
    return platform::CairoGraphicsContext::takeImage(std::move(context));
}

std::optional<platform::Image> renderIcon(ToolKind tool)
{
    const auto folder = toolIconsFolder();
    if (!folder)
        return std::nullopt;
    return renderDocument(*folder / (std::string(rawValue(tool)) + ".orv"));
}

const Icon& icon(ToolKind tool)
{
    // References handed out stay valid as other tools are added, because a std::map does not move
    // its elements. Fallback glyphs are cached as well, so a document that appears later is not
    // picked up. The map has no lock: call this from one thread.
    static std::map<ToolKind, Icon> cache;
    if (const auto found = cache.find(tool); found != cache.end())
        return found->second;
    Icon made;
    if (const auto rendered = renderIcon(tool)) {
        made.mask = toolIconImage(*rendered);
        made.rendered = true;
    } else {
        made.mask = toolIconGlyph(tool);
    }
    return cache.emplace(tool, std::move(made)).first->second;
}

} // namespace OrvaneAppKitWidgets::ToolIconLibrary
