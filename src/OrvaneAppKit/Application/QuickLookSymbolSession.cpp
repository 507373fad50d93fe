/*
 * Loads a document once in the constructor and then draws its symbol on request. The container is
 * read into a fresh controller, which is wrapped in a view model that the session keeps. Each
 * drawing call compiles the primary alternate into layers again and rasterises them with a fixed
 * presentation, so nothing is cached between calls.
 */
#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"

#include "OrvaneAppKit/Document/EditorPostReadNormalisers.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <new>

namespace OrvaneAppKit {

namespace {

// Joins the description and, if there is one, the recovery suggestion with a space into one line.
std::string readFailure(const KQFile::ModelReader::Error& error)
{
    auto description = error.errorDescription();
    if (auto suggestion = error.recoverySuggestion()) {
        description += ' ';
        description += *suggestion;
    }
    return description;
}

} // namespace

QuickLookSymbolSession::QuickLookSymbolSession(
    const std::filesystem::path& document, const platform::DocumentContainerLimits& limits)
{
    // Installed before the read, as the normalisers act on what the reader has loaded.
    installEditorPostReadNormalisers();
    auto contents = platform::DocumentContainer::readOnly(document, limits);
    auto controller = OrvaneCore::OrvaneModelController::create();
    auto report = controller->read(contents.package);
    // A failed read comes back as a value, so it is turned into an exception here; no session
    // exists without a model that was read.
    if (!report)
        throw platform::DocumentError(platform::DocumentError::Operation::open, document.filename().string(),
            readFailure(report.error()), report.error().errorDescription());
    m_viewModel = OrvaneViewModel::make(std::move(controller));
}

QuickLookSymbolSession::~QuickLookSymbolSession() = default;

platform::DocumentContainerLimits QuickLookSymbolSession::untrustedLimits()
{
    platform::DocumentContainerLimits limits;
    limits.maximumEntries = 2'000;
    // 64 shifted left by 20 bits is 67,108,864 bytes, or 64 MiB.
    limits.maximumExpandedBytes = std::uint64_t {64} << 20;
    return limits;
}

std::string QuickLookSymbolSession::failureMessage(const std::exception& error)
{
    // Tests the dynamic type, so callers must catch by reference; a copy as std::exception would
    // lose it.
    if (const auto* documentError = dynamic_cast<const platform::DocumentError*>(&error))
        return documentError->userMessage();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "the document needs more memory than allowed";
    return error.what();
}

// Only weight and mode vary; everything else is fixed, so pictures do not depend on editor
// settings.
OrvaneCore::PresentationContext QuickLookSymbolSession::presentation(
    OrvaneCore::Weight weight, OrvaneCore::RenderMode mode)
{
    OrvaneCore::PresentationContext result;
    result.weight = weight;
    result.renderMode = mode;
    result.scale = OrvaneCore::Scale::small;
    result.vdsValue = 1.0;
    result.vdsInactiveStyle = OrvaneCore::VDSInactiveStyle::dim;
    result.monochromeColour = OrvaneCore::RGBAColor::black;
    result.hierarchicalColour = OrvaneCore::RGBAColor::black;
    result.paletteColours = OrvaneCore::PaletteColors::defaultColours();
    result.tintColour = {0, 0.48, 1, 1};
    result.previewTextEnabled = true;
    result.previewText = "Hello World";
    result.canvasColourScheme = OrvaneCore::CanvasColorScheme::light;
    result.canvasCustomBackground = OrvaneCore::RGBAColor::white;
    return result;
}

std::optional<CompiledSymbolImage::Picture> QuickLookSymbolSession::image(
    double side, OrvaneCore::Weight weight, OrvaneCore::RenderMode renderMode) const
{
    auto variant = m_viewModel->primaryVariant();
    if (!variant)
        return std::nullopt;
    auto alternate = variant->primaryAlternate();
    if (!alternate)
        return std::nullopt;
    ViewModelEditor host(m_viewModel);
    // The compiler needs a place for warnings; they are dropped when the call ends.
    std::vector<std::string> warnings;
    auto layers
        = OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(OrvaneCore::SFSymbolCompiler::defaultStroker()),
            alternate, host.compileTransform(*alternate), host.textOutliner(), warnings);
    // Passes both margins as one sum: for a side of 256 that is 0.08 * 2 * 256 = 40.96, or 20.48
    // on each side.
    return CompiledSymbolImage::image(layers, presentation(weight, renderMode), OrvaneCore::RGBAColor::white,
        std::nullopt, side, marginFraction * 2 * side);
}

} // namespace OrvaneAppKit
