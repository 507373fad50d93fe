/*
 * Turns an icon result from the symbol library, or a template file from disk, into items in a
 * document. importIcon picks the route: placing goes through place into the frontmost window's
 * document, a symbol template bound for a new document goes through NewDocumentImport, and other
 * artwork is placed into a FillingDocument that is shown only once it holds something. place and
 * placeTemplateFile share placeTemplate, which reads a template into a scratch document before
 * pasting it. The placing functions are static and work on the view model they are given or look
 * up; the family catalogue is the state kept from one import to the next.
 */
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryDocumentImporter.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Import/NewDocumentImport.h"
#include "OrvaneAppKit/Import/SFSymbolImportController.h"
#include "OrvaneAppKit/Import/SFSymbolImportError.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Import/SymbolFamilyCatalogue.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneAppKitWidgets/Shell/FillingDocument.h"
#include "OrvaneAppKitWidgets/Shell/ShieldedImport.h"
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryImportHost.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <expected>
#include <fstream>
#include <iterator>
#include <variant>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

// Asks for a frontmost window only. importIcon looks again when it runs, because the window may
// have gone by then, and it also requires the window to have a view model.
bool SymbolLibraryDocumentImporter::canPlace() const
{
    return m_application.frontmostWindow() != nullptr;
}

// Returns how many items were made. Zero covers both artwork that yielded nothing and an import
// that failed; in the second case the error has already been raised on the view model.
std::size_t SymbolLibraryDocumentImporter::place(const IconImportResult& result, OrvaneViewModel& viewModel,
    const PastePlacement& placement, platform::Point center)
{
    ForeignImport import(viewModel);
    // One undo step, named after what the user did, for a drawing or a template placed.
    const auto named = [&](std::size_t made) {
        // With nothing made there is no step of this import to name.
        if (made > 0)
            nameUndoStep(*viewModel.controller(), "Place Symbol");
        return made;
    };
    switch (result.payload.kind) {
    case IconImportPayload::Kind::svg: {
        // Read here rather than as a paste, so that the source's choice about opacity holds.
        std::optional<KQVectorScene::VectorScene> scene;
        // Parsing and scene building report bad artwork by throwing. Nothing has been added to the
        // document at this point, so the catch only has to raise the message and return zero.
        try {
            const auto& data = result.payload.data;
            scene = KQCanvasSVG::SVGSceneBuilder::build(
                KQCanvasSVG::SVGParser::parse(std::span(data.data(), data.size())))
                        .first;
        } catch (const std::exception& error) {
            ForeignImport::raise(viewModel, {{"The icon couldn\u2019t be imported", error.what()}});
            return 0;
        }
        return named(import
                         .makeItemsFromVectorScene(
                             *scene, placement, result.importOptions.inferHierarchyFromOpacity, false, center)
                         .size());
    }
    case IconImportPayload::Kind::sfSymbolTemplateSVG: {
        // The shield turns a thrown exception into an unreadable error, so both a template the
        // importer rejects and an unforeseen exception arrive below as placed.error().
        const auto placed = shieldedImport(
            [&] {
                return placeTemplate(result.payload.data,
                    result.suggestedName.empty() ? "untitled" : result.suggestedName, viewModel, placement,
                    center);
            },
            &SFSymbolImportError::unreadable);
        if (placed)
            return named(*placed);
        const auto& error = placed.error();
        // Codes other than unreadable bring their own title and advice. An unreadable error has
        // only a description of what went wrong, so it goes under a general title.
        if (error.code() != SFSymbolImportError::Code::unreadable)
            ForeignImport::raise(viewModel, {{error.description(), error.recoverySuggestion()}});
        else
            ForeignImport::raise(viewModel, {{"The icon couldn\u2019t be imported", error.description()}});
        return 0;
    }
    case IconImportPayload::Kind::multiWeightSVG: {
        // The importer takes each weight as a number paired with its SVG data, in the order the
        // payload lists them.
        std::vector<std::pair<int, platform::Data>> scenes;
        for (const auto& drawing : result.payload.weights)
            scenes.emplace_back(int(drawing.weight), drawing.svg);
        const auto made = shieldedImport(
            [&] {
                return import.importWeightScenes(scenes,
                    result.suggestedName.empty() ? "untitled" : result.suggestedName, placement, center,
                    result.importOptions.inferHierarchyFromOpacity);
            },
            &MultiWeightImportError::unreadable);
        if (!made) {
            ForeignImport::raise(
                viewModel, {{"The icon couldn\u2019t be imported", made.error().description()}});
            return 0;
        }
        return made->size();
    }
    }
    // Reached only if the kind is none of the cases above, since each of them returns.
    return 0;
}

// Returns the importer's error if the template cannot be read, and a count of zero, which is not
// an error, if it yields nothing to paste or the target cannot take items. The target is first
// touched by the paste in the last line. Exceptions are not caught here.
std::expected<std::size_t, SFSymbolImportError> SymbolLibraryDocumentImporter::placeTemplate(
    const platform::Data& data, const std::string& name, OrvaneViewModel& viewModel,
    const PastePlacement& placement, platform::Point center)
{
    // Read into a document of its own first, so that a template that fails leaves the target as it
    // was; its regular master's layer content is then pasted in as one step.
    auto scratch = OrvaneCore::OrvaneModelController::create();
    std::vector<std::string> warnings;
    if (const auto imported = SFSymbolImporter::import(std::string(platform::stringView(data)), *scratch,
            name, SFSymbolImporter::Destination::newPrimary(), warnings);
        !imported)
        return std::unexpected(imported.error());
    std::vector<std::shared_ptr<KQFile::CollectableModelObject>> roots;
    // Only models that have a parent layer themselves become roots of the paste. Shapes, groups
    // and clip masks are stored in separate collections, so each is searched in turn, and roots
    // lists them by type.
    const auto inLayer = [](const auto& model) { return model->parentLayer() != nullptr; };
    for (const auto& shape : scratch->shapes()->all())
        if (inLayer(shape))
            roots.push_back(shape);
    for (const auto& group : scratch->groups()->all())
        if (inLayer(group))
            roots.push_back(group);
    for (const auto& clip : scratch->clipMasks()->all())
        if (inLayer(clip))
            roots.push_back(clip);
    const auto archive = ClipboardCommands::nativeDataOfModels(roots);
    if (!archive)
        return std::size_t {0};
    ClipboardCommands clipboard(viewModel);
    if (!clipboard.canAddItems())
        return std::size_t {0};
    return clipboard.makeItemsFromNative(*archive, {}, placement, center, *viewModel.engine()).size();
}

// Checks run in order: the file is read first, then a document is looked for, so an unreadable
// file is reported even when no document is open.
void SymbolLibraryDocumentImporter::placeTemplateFile(
    const std::filesystem::path& file, SymbolLibraryImportHost& application)
{
    std::ifstream stream(file, std::ios::binary);
    std::string bytes;
    if (stream)
        bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    // An empty file passes this check with no bytes, and it is left to the template importer to
    // judge it.
    if (!stream.is_open() || (!stream.good() && !stream.eof())) {
        application.presentError("Couldn\u2019t place \u201c" + file.filename().string() + "\u201d.",
            "The file can\u2019t be read.");
        return;
    }
    const auto viewModel = FrontmostDocumentTracker::shared().currentViewModel();
    if (!viewModel) {
        application.presentError("There\u2019s no open document to place into.", "");
        return;
    }
    // The centre is taken from the part of the canvas in view: a visible rectangle running from x
    // 100 to x 500 gives 300.
    const auto visible = viewModel->engine()->visibleCanvasRect();
    const auto made = placeTemplate(platform::dataFromString(bytes), file.stem().string(), *viewModel,
        PastePlacement::inPlace(), {visible.midX(), visible.midY()});
    if (made && *made > 0)
        nameUndoStep(*viewModel->controller(), "Place Symbol");
    else if (!made && made.error().code() != SFSymbolImportError::Code::unreadable)
        application.presentError(made.error().description(), made.error().recoverySuggestion());
    else if (!made)
        application.presentError("\u201C" + file.filename().string() + "\u201D couldn\u2019t be placed.",
            made.error().description());
}

// If the source gave no attribution, the suggested name serves as the title and, apart from the
// source name, the other fields keep their defaults.
OrvaneCore::ImportAttribution SymbolLibraryDocumentImporter::attribution(
    const IconImportResult& result, const std::string& sourceName)
{
    OrvaneCore::ImportAttribution made;
    made.sourceName = sourceName;
    if (!result.attribution) {
        made.title = result.suggestedName;
        return made;
    }
    const auto& details = *result.attribution;
    made.iconIdentifier = details.id.rawValue;
    made.title = details.title;
    made.author = details.author;
    made.authorURL = details.authorURL;
    made.licenseName = details.licenseName;
    made.licenseSPDX = details.licenseSPDX;
    made.licenseURL = details.licenseURL;
    made.usageRestrictions = details.usageRestrictions;
    return made;
}

// Returns true only when items were placed or a new document was made.
bool SymbolLibraryDocumentImporter::importIcon(
    const IconImportResult& result, const SymbolLibraryImportOptions& options)
{
    if (options.mode == SymbolLibraryMode::placeIntoCurrentDocument) {
        auto* window = m_application.frontmostWindow();
        if (!window || !window->viewModel()) {
            m_application.presentError("There\u2019s no open document to place into.", "");
            return false;
        }
        if (place(result, *window->viewModel()) > 0)
            return true;
        m_application.presentError("This icon contains nothing Orvane can import.", "");
        return false;
    }

    const std::string name = result.suggestedName.empty() ? "untitled" : result.suggestedName;
    const auto credit = attribution(result, options.sourceName);
    if (result.payload.kind == IconImportPayload::Kind::sfSymbolTemplateSVG) {
        // A template keeps its three masters, layers and metrics: the template importer reads it, not
        // the plain drawing import.
        const bool inferStrokes = options.inferStrokes;
        // Holds the import as a function to be run later on the new document's controller. It
        // captures its own copies of the data, name and credit, so it does not depend on result,
        // and the family branch below can replace it as a whole.
        NewDocumentImport::Populate populate
            = [data = std::string(platform::stringView(result.payload.data)), name, inferStrokes, credit](
                  OrvaneCore::OrvaneModelController& controller)
            -> std::expected<std::vector<std::string>, NewDocumentImport::Failure> {
            return SFSymbolImportController::importTemplate(data, name, controller, inferStrokes, credit);
        };
        if (options.importFamily) {
            // The catalogue is made at the first family import and then kept, unless
            // setFamilyCatalogue has already supplied one.
            if (!m_families)
                m_families = SymbolFamilyCatalogue::system();
            // The function captures this shared pointer, which keeps the catalogue alive for the
            // reference importFamily receives, even if m_families is replaced.
            const auto families = m_families;
            if (const auto family = families->family(name)) {
                populate = [families, family = *family, inferStrokes, credit](
                               OrvaneCore::OrvaneModelController& controller)
                    -> std::expected<std::vector<std::string>, NewDocumentImport::Failure> {
                    return SFSymbolImportController::importFamily(
                        family.name, family.members, controller, inferStrokes, credit, *families);
                };
            }
            // Without a family the template the source gave is the symbol: the in-process source
            // reads the same catalogue.
        }
        const auto made = NewDocumentImport::importIntoNewDocument(m_application.documentController(), name,
            true, [populate, credit](OrvaneCore::OrvaneModelController& controller) {
                auto warnings = populate(controller);
                // Tests whether populating succeeded, not whether there were warnings: success
                // with an empty list still gets the credit, while a failure is passed on without
                // it.
                if (auto document = controller.document(); warnings && document)
                    document->setAttribution(credit);
                return warnings;
            });
        if (made)
            return true;
        // The error is a variant, so this is null when the failure is of another type; that case
        // and unreadable templates share the general message.
        const auto* templateError = std::get_if<SFSymbolImportError>(&made.error());
        if (templateError && templateError->code() != SFSymbolImportError::Code::unreadable)
            m_application.presentError(templateError->description(), templateError->recoverySuggestion());
        else
            m_application.presentError(
                "The icon couldn\u2019t be imported.", NewDocumentImport::description(made.error()));
        return false;
    }

    FillingDocument filling(m_application.documentController());
    if (!filling.viewModel())
        return false;
    if (place(result, *filling.viewModel()) == 0) {
        // No window is left behind, which would look like the icon.
        m_application.presentError("This icon contains nothing Orvane can import.", "");
        return false;
    }
    auto* document = filling.document();
    if (auto model = document->modelController()->document())
        model->setAttribution(credit);
    // Clears the steps that placing the artwork registered, so that undo in the new document
    // cannot take the icon away again. It comes after the placement and the credit, and before the
    // window is shown.
    document->undoManager().removeAllActions();
    filling.show();
    return true;
}

} // namespace OrvaneAppKitWidgets
