/*
 * Writes symbol templates to the destination a script names and returns the compile warnings as a
 * list. The verb handler reads the destination, then picks exportDocument or exportVariant by the
 * receiver's class. Both get the view model through exportViewModel and write a lone symbol as one
 * file at the destination. Several symbols go into a folder: a document hands that work to
 * writeSymbolFiles, while a variant loops over its alternates here. Failures are reported on the
 * running command where they happen, so the boolean results only tell the caller whether to build
 * the list.
 */
#include "OrvaneAppKit/ScriptingCommands/ExportCommand.h"

#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptCommand.h"
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptFileArguments.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileError.h"

#include <system_error>

namespace OrvaneAppKit::ExportCommand {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptValue;

namespace {

constexpr int exportErrorNumber = 1006;

// Null when the document's view model isn't a ViewModelEditor or that editor holds no model; both
// exporters turn null into error 1006. The pointer isn't owned by the caller.
OrvaneViewModel* exportViewModel(OrvaneDocument& document)
{
    auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
    return editor ? editor->viewModel().get() : nullptr;
}

// A result can be absent or an empty string, and callers must test for both before writing, or an
// empty file would count as a finished export.
std::optional<std::string> exportTemplate(OrvaneViewModel& viewModel,
    const std::shared_ptr<OrvaneCore::AlternateModel>& alternate, std::vector<std::string>& warnings)
{
    return ExportEntryPoints(viewModel).exportSVG(alternate, std::nullopt, std::nullopt, warnings);
}

// Turns a thrown write error into a script error, so a caller that gets false returns at once
// without reporting again.
bool writeExportedTemplate(const std::string& text, const std::filesystem::path& destination)
{
    try {
        platform::AtomicFile::write(destination, std::string_view(text));
        return true;
    } catch (const std::exception& error) {
        // A FileError carries an error code whose message gives the reason; other exceptions have
        // only what(). The message names the file without its folder.
        const auto* file = dynamic_cast<const platform::FileError*>(&error);
        ModelFacade::reportScriptError(exportErrorNumber,
            "Couldn't write " + destination.filename().string() + ": "
                + (file ? file->code().message() : std::string(error.what())));
        return false;
    }
}

// Every variant counts its alternates, one without any counting as one.
std::size_t exportSymbolCount(OrvaneCore::OrvaneModelController& controller)
{
    std::size_t count = 0;
    // Variants with 0, 1 and 3 alternates give 1 + 1 + 3 = 5; a document without variants gives 0.
    for (const auto& variant : controller.variants()->all())
        count += std::max<std::size_t>(1, variant->alternates().size());
    return count;
}

} // namespace

bool exportDocument(
    OrvaneDocument& document, const std::filesystem::path& destination, std::vector<std::string>& warnings)
{
    auto controller = document.modelController();
    auto* viewModel = exportViewModel(document);
    if (!controller || !viewModel) {
        ModelFacade::reportScriptError(exportErrorNumber, "The document couldn't be exported.");
        return false;
    }
    // With a count of 0 or 1 the destination is the file itself; from 2 on it is treated as a
    // folder.
    if (exportSymbolCount(*controller) < 2) {
        const auto alternate = viewModel->activeAlternate();
        // Without an active alternate the text stays absent, so that case and an empty template
        // end in the same error below.
        const auto text = alternate ? exportTemplate(*viewModel, alternate, warnings) : std::nullopt;
        if (!text || text->empty()) {
            ModelFacade::reportScriptError(exportErrorNumber, "The document couldn't be exported.");
            return false;
        }
        return writeExportedTemplate(*text, destination);
    }
    std::vector<OrvaneWarning> failures;
    // Results come back through the two lists instead of a return value. Warnings don't fail the
    // export; one entry in failures does, and only the first is told to the script.
    document.writeSymbolFiles(destination, std::nullopt, warnings, failures);
    if (failures.empty())
        return true;
    ModelFacade::reportScriptError(
        exportErrorNumber, failures.front().title + ": " + failures.front().detail);
    return false;
}

bool exportVariant(
    ORVFacade& facade, const std::filesystem::path& destination, std::vector<std::string>& warnings)
{
    auto* document = facade.scripting().document();
    // Each lookup needs the one before it, so a null anywhere along the chain carries through to
    // the single check below.
    auto variant = document ? facade.model<OrvaneCore::VariantModel>() : nullptr;
    auto primary = variant ? variant->primaryAlternate() : nullptr;
    auto controller = document ? document->modelController() : nullptr;
    if (!primary || !controller) {
        ModelFacade::reportNoSuchObject(std::string("that variant"));
        return false;
    }
    // A primary alternate was found only by way of the document, so the pointer can't be null
    // here.
    auto* viewModel = exportViewModel(*document);
    if (!viewModel) {
        ModelFacade::reportScriptError(exportErrorNumber, "The variant couldn't be exported.");
        return false;
    }
    if (!variant->hasMultipleAlternates()) {
        const auto text = exportTemplate(*viewModel, primary, warnings);
        if (!text || text->empty()) {
            ModelFacade::reportScriptError(exportErrorNumber, "The variant couldn't be exported.");
            return false;
        }
        return writeExportedTemplate(*text, destination);
    }
    std::error_code error;
    // An existing folder is no error for create_directories, so exporting into it again works. The
    // is_directory test then refuses a path that exists as something else.
    std::filesystem::create_directories(destination, error);
    if (error || !std::filesystem::is_directory(destination, error)) {
        ModelFacade::reportScriptError(exportErrorNumber, "The folder couldn't be created.");
        return false;
    }
    const auto model = controller->document();
    const std::string symbolName = model ? model->symbolName() : std::string();
    // The loop stops at the first alternate that fails. Files written before it stay in the
    // folder, but the result is false and the script gets no warnings.
    for (const auto& alternate : variant->orderedAlternates()) {
        // With the texts "a", "b" and "c" the name is "abc.svg". The check must see the joined
        // name, since each of the three parts comes from the document.
        const std::string fileName = symbolName + variant->nameSuffix() + alternate->exportSuffix() + ".svg";
        // The suffixes are the document's own texts: one holding a "/" would write elsewhere.
        if (!isSafeFileName(fileName)) {
            ModelFacade::reportScriptError(exportErrorNumber,
                "Couldn't write " + fileName + ": the name isn't a single file name inside the folder.");
            return false;
        }
        const auto text = exportTemplate(*viewModel, alternate, warnings);
        if (!text || text->empty()) {
            ModelFacade::reportScriptError(exportErrorNumber, "The variant couldn't be exported.");
            return false;
        }
        if (!writeExportedTemplate(*text, destination / fileName))
            return false;
    }
    return true;
}

const KQFileScripting::ScriptVerbs& verbs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const KQFileScripting::ScriptVerbs made = [] {
        const auto run = [](KQFileScripting::ScriptObject& receiver,
                             const KQFileScripting::ScriptVerbCall& call) -> ScriptValue {
            // The destination is read as every export command reads it, from the running command.
            if (auto* command = KQFileScripting::ScriptCommand::currentCommand())
                command->setEvaluatedArguments(call.arguments);
            const auto destination = exportDestination();
            // No destination ends the command with an empty value before anything is compiled or
            // written.
            if (!destination)
                return {};
            std::vector<std::string> warnings;
            // Stays false for a receiver that is neither a document nor a facade, which then gives
            // an empty value.
            bool exported = false;
            if (auto* documentObject = dynamic_cast<ORVDocumentObject*>(&receiver)) {
                auto* document = documentObject->scripting().document();
                if (!document) {
                    ModelFacade::reportNoSuchObject(std::nullopt);
                    return {};
                }
                exported = exportDocument(*document, *destination, warnings);
            } else if (auto* facade = dynamic_cast<ORVFacade*>(&receiver)) {
                exported = exportVariant(*facade, *destination, warnings);
            }
            if (!exported)
                return {};
            // A finished export without warnings returns an empty list, which differs from the
            // empty value of a failed one.
            KQFileScripting::ScriptList result;
            for (auto& warning : warnings)
                result.emplace_back(std::move(warning));
            return result;
        };
        const auto code = KQFileScripting::fourCharCode("Expt");
        KQFileScripting::ScriptVerbs list;
        // Both entries share one handler, which tells the receivers apart by casting.
        list.push_back({"export", "document", code, {{"toFile", "ToFile"}}, run});
        list.push_back({"export", "ORVVariant", code, {{"toFile", "ToFile"}}, run});
        return list;
    }();
    return made;
}

} // namespace OrvaneAppKit::ExportCommand
