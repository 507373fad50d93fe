/*
 * Renders a document's active alternate, or a given variant, to a PNG file and answers the
 * warnings gathered on the way. The verbs resolve their receiver and call one shared function,
 * which checks the arguments, exports and compiles the alternate, loads the masters through a
 * temporary bundle, draws with the requested style and writes the file last. A failed step reports
 * a script error and answers an empty value, so later steps never run. The alternate made active
 * for a variant stays active afterwards.
 */
#include "OrvaneAppKit/ScriptingCommands/RenderCommand.h"

#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ModelFacade.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneAppKit/PreviewCatalog/CarSymbolPreviewRenderer.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewMasters.h"
#include "OrvaneAppKit/PreviewCatalog/PreviewTemplates.h"
#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptFileArguments.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Values/Scale.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileError.h"
#include "platform/foundation/UUID.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace OrvaneAppKit::RenderCommand {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptList;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

namespace {

// Shared by the failures inside render; only the message tells them apart.
constexpr int renderErrorNumber = 1006;
constexpr const char* renderCompileMessage = "The symbol couldn't be compiled for rendering.";
constexpr const char* renderLoadMessage = "Apple's renderer couldn't load the symbol.";
constexpr const char* renderRasterMessage = "The symbol couldn't be rasterised.";

// The first entry with the key wins. A missing key gives an empty value, which callers treat as an
// argument that was not given.
ScriptValue renderArgument(const ScriptRecord& arguments, std::string_view key)
{
    for (const auto& [name, value] : arguments) {
        if (name == key)
            return value;
    }
    return {};
}

// Uses the enumerator's number as a position in allGlyphWeights, so the two must keep the same
// order. Reordering either one would silently pick another weight.
OrvaneCore::SFGlyphWeight renderGlyphWeight(PreviewWeight weight)
{
    return OrvaneCore::allGlyphWeights[static_cast<std::size_t>(weight)];
}

// Translates the presentation's weight, used when the script names none. The return after the
// switch serves only a value outside the listed cases.
OrvaneCore::SFGlyphWeight renderPresentedWeight(OrvaneCore::Weight weight)
{
    switch (weight) {
    case OrvaneCore::Weight::ultralight:
        return OrvaneCore::SFGlyphWeight::ultralight;
    case OrvaneCore::Weight::regular:
        return OrvaneCore::SFGlyphWeight::regular;
    case OrvaneCore::Weight::black:
        return OrvaneCore::SFGlyphWeight::black;
    }
    return OrvaneCore::SFGlyphWeight::regular;
}

OrvaneCore::RenderMode renderModeOf(PreviewMode mode)
{
    switch (mode) {
    case PreviewMode::monochrome:
        return OrvaneCore::RenderMode::monochrome;
    case PreviewMode::hierarchical:
        return OrvaneCore::RenderMode::hierarchical;
    case PreviewMode::palette:
        return OrvaneCore::RenderMode::palette;
    case PreviewMode::multicolor:
        return OrvaneCore::RenderMode::multicolour;
    }
    return OrvaneCore::RenderMode::monochrome;
}

// The folder this one command writes its bundle into, below the process's preview folder, and
// that folder too when the command made it: the previews' own bundles are never touched.
class RenderScratchFolder {
public:
    // Only chooses the paths; it creates nothing on disk. For process 4711 the root is
    // OrvaneSymbolPreview-4711 in the temporary directory.
    RenderScratchFolder()
        : m_previewRoot(
            std::filesystem::temp_directory_path() / ("OrvaneSymbolPreview-" + std::to_string(::getpid())))
    {
        std::error_code error;
        // Must be asked before the renderer writes, since afterwards the root would exist in any
        // case and the destructor could not tell who made it.
        m_madePreviewRoot = !std::filesystem::exists(m_previewRoot, error);
        // The random part keeps renders of the same process out of each other's folders.
        m_folder = m_previewRoot / ("scriptingrender-" + platform::UUID::random().uuidString());
    }
    // Uses the error_code overloads, so a failed removal does not throw out of the destructor. The
    // inner folder goes first, as the root could not be empty while it is there.
    ~RenderScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        // Only when empty: a preview that wrote meanwhile keeps its bundle.
        if (m_madePreviewRoot)
            std::filesystem::remove(m_previewRoot, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // needs it.
    RenderScratchFolder(const RenderScratchFolder&) = delete;
    RenderScratchFolder& operator=(const RenderScratchFolder&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_previewRoot;
    std::filesystem::path m_folder;
    bool m_madePreviewRoot = false;
};

OrvaneViewModel* renderViewModel(OrvaneDocument& document)
{
    auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
    return editor ? editor->viewModel().get() : nullptr;
}

// For a file error this gives the text of its error code, which is appended to the file name in
// the caller's message; other exceptions give their own text.
std::string renderFailureReason(const std::exception& error)
{
    if (const auto* file = dynamic_cast<const platform::FileError*>(&error))
        return file->code().message();
    return error.what();
}

} // namespace

// A null variant means whatever alternate is active now. Success answers a list, empty when there
// were no warnings, while failure answers an empty value.
ScriptValue render(const ScriptRecord& arguments, OrvaneDocument& document,
    const std::shared_ptr<OrvaneCore::VariantModel>& variant)
{
    const auto destination = scriptFilePath(renderArgument(arguments, "ToFile"));
    if (!destination) {
        ModelFacade::reportScriptError(
            renderErrorNumber, "Say where to render: e.g. 'to POSIX file \"\u2026\"'.");
        return {};
    }
    // A size that is missing or not a number falls back to the default instead of being refused.
    const auto sizeValue = renderArgument(arguments, "AtSize");
    const double pointSize
        = sizeValue.isNumber() ? sizeValue.number().value_or(defaultPointSize) : defaultPointSize;
    // NaN needs its own test because it compares false with the maximum and would otherwise pass;
    // infinity is caught by the comparison.
    if (std::isnan(pointSize) || pointSize > maximumPointSize) {
        ModelFacade::reportScriptError(
            renderErrorNumber, "The symbol can't be rendered larger than 2048 points.");
        return {};
    }

    auto* viewModel = renderViewModel(document);
    if (!viewModel) {
        ModelFacade::reportScriptError(renderErrorNumber, renderCompileMessage);
        return {};
    }
    // The export below starts from the active alternate, so the switch has to come first. If an
    // alternate of the variant is already active, that one is rendered, not necessarily the
    // primary one.
    if (variant) {
        const auto active = viewModel->activeAlternate();
        const auto shownVariant = active ? active->parentVariant() : nullptr;
        if (shownVariant != variant) {
            if (auto primary = variant->primaryAlternate())
                viewModel->setActiveAlternate(primary);
        }
    }

    // Filled by the compile and then by masterInput, in that order. It becomes the result only if
    // the render succeeds.
    std::vector<std::string> warnings;
    const auto alternate = viewModel->activeAlternate();
    if (!alternate) {
        ModelFacade::reportScriptError(renderErrorNumber, renderCompileMessage);
        return {};
    }
    ExportEntryPoints entryPoints(*viewModel);
    const auto prepared = entryPoints.prepareMasterExport(alternate, std::nullopt, false);
    // A copy, so the base symbol name set below applies to this compile and leaves the prepared
    // exporter as it was.
    auto compiler = prepared.exporter.compiler;
    if (prepared.baseSymbolName)
        compiler.symbolName = prepared.baseSymbolName;
    auto layers = OrvaneCore::compile(compiler, *prepared.snapshot, warnings);
    const auto input = prepared.exporter.masterInput(
        std::move(layers), prepared.snapshot->alternate, prepared.defaults, warnings);
    if (!input) {
        ModelFacade::reportScriptError(renderErrorNumber, renderCompileMessage);
        return {};
    }
    const auto masters = catalogMasters(prepared.exporter.masters(*input));
    if (masters.empty()) {
        ModelFacade::reportScriptError(renderErrorNumber, renderCompileMessage);
        return {};
    }
    // Tested before loading so that the script learns which scale is at fault; the load error
    // further down could not say.
    if (const auto scale = incompatibleScale(masters)) {
        ModelFacade::reportScriptError(renderErrorNumber,
            "The " + std::string(OrvaneCore::rawValue(*scale))
                + "-scale masters aren't point-compatible across weights, so SF can't interpolate them.");
        return {};
    }

    // Declared before the bundle and the loaded symbol, so it is destroyed after them and the
    // folder outlives their use. Its destructor also clears up on the early returns below.
    const RenderScratchFolder scratch;
    CarSymbolPreviewRenderer bundles(scratch.folder());
    const auto loaded = bundles.loadSymbol(masters, "scripting-render", SymbolRenderer::make(*input));
    // Loading can give nothing at all or a result without a renderer; both count as a failed load.
    if (!loaded || !(*loaded)->renderer) {
        ModelFacade::reportScriptError(renderErrorNumber, renderLoadMessage);
        return {};
    }

    // Supplies the colours, and the weight and mode wherever the script gives none. The scale is
    // medium whatever the presentation says.
    const auto& presentation = viewModel->presentation().presentation();
    SymbolStyle style;
    style.pointSize = pointSize;
    style.scale = OrvaneCore::Scale::medium;
    style.colours = RenderingColours::of(presentation);
    // Two steps can come up empty: the argument may hold no code, or the code may name no known
    // weight. Either way the presentation's weight is used without an error, and the mode below
    // follows the same rule.
    const auto weightCode = renderArgument(arguments, "WeightParam").code32();
    const auto weight = weightCode ? ScriptingEnums::previewWeight().value(*weightCode) : std::nullopt;
    style.weight = weight ? renderGlyphWeight(*weight) : renderPresentedWeight(presentation.weight);
    const auto modeCode = renderArgument(arguments, "ModeParam").code32();
    const auto mode = modeCode ? ScriptingEnums::renderingMode().value(*modeCode) : std::nullopt;
    style.mode = mode ? renderModeOf(*mode) : presentation.renderMode;
    const auto shading = renderArgument(arguments, "ShadingParam");
    if (shading.isNumber()) {
        const double value = shading.number().value_or(0);
        // Values outside 0 to 1 are pulled to the nearer end, so 1.7 becomes 1 and -0.2 becomes 0.
        // NaN is handled apart because clamp would return it unchanged. Without a number the style
        // keeps its initial value.
        style.variableValue = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    }

    const auto raster = (*loaded)->renderer->image(style, pixelsPerPoint);
    // A missing raster and a failed PNG encoding both leave this empty and share one message.
    const auto png = raster ? raster->image.pngData() : std::nullopt;
    if (!png) {
        ModelFacade::reportScriptError(renderErrorNumber, renderRasterMessage);
        return {};
    }
    // Exceptions from the write are turned into a script error here, so they do not leave the
    // command. The message carries the file name only, not the whole path.
    try {
        platform::AtomicFile::write(*destination, std::span<const std::uint8_t>(png->data(), png->size()));
    } catch (const std::exception& error) {
        ModelFacade::reportScriptError(renderErrorNumber,
            "Couldn't write " + destination->filename().string() + ": " + renderFailureReason(error));
        return {};
    }
    ScriptList result;
    for (auto& warning : warnings)
        result.emplace_back(std::move(warning));
    return result;
}

// The list is built on the first call and kept in a static, so the returned reference stays valid
// between calls.
const KQFileScripting::ScriptVerbs& verbs()
{
    static const KQFileScripting::ScriptVerbs made = [] {
        // Each pair joins the script's argument name to the key that render looks up, so changing
        // a second string here means changing it there too.
        const std::vector<std::pair<std::string, std::string>> arguments {{"toFile", "ToFile"},
            {"atSize", "AtSize"}, {"weight", "WeightParam"}, {"mode", "ModeParam"},
            {"shading", "ShadingParam"}};
        // Both verbs share this code and the argument list; the receiver's class sets them apart.
        const auto code = KQFileScripting::fourCharCode("Rndr");
        KQFileScripting::ScriptVerbs list;
        list.push_back({"render", "document", code, arguments,
            [](KQFileScripting::ScriptObject& receiver,
                const KQFileScripting::ScriptVerbCall& call) -> ScriptValue {
                // A receiver of another class and one without a document both end up null here and
                // get the same report.
                auto* documentObject = dynamic_cast<ORVDocumentObject*>(&receiver);
                auto* document = documentObject ? documentObject->scripting().document() : nullptr;
                if (!document) {
                    ModelFacade::reportNoSuchObject(std::nullopt);
                    return {};
                }
                // No variant is passed, so the active alternate is rendered as it stands.
                return render(call.arguments, *document, nullptr);
            }});
        list.push_back({"render", "ORVVariant", code, arguments,
            [](KQFileScripting::ScriptObject& receiver,
                const KQFileScripting::ScriptVerbCall& call) -> ScriptValue {
                auto* facade = dynamic_cast<ORVFacade*>(&receiver);
                auto* document = facade ? facade->scripting().document() : nullptr;
                // The model must resolve as well as the document: a null variant passed on would
                // render the active alternate instead of reporting the missing one.
                auto variant = facade ? facade->model<OrvaneCore::VariantModel>() : nullptr;
                if (!document || !variant) {
                    ModelFacade::reportNoSuchObject(std::string("that variant"));
                    return {};
                }
                return render(call.arguments, *document, variant);
            }});
        return list;
    }();
    return made;
}

} // namespace OrvaneAppKit::RenderCommand
