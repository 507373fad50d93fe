/*
 * Reads the files a script names and builds one new document from them, returning a reference to
 * it. The verb handler collects the paths and the showing flag; one path goes to importOneFile,
 * which tells a symbol template from a plain SVG, and several go to importWeightFiles. Plain SVG
 * files, one or many, end in importWeightMastersIntoNewDocument, which hands NewDocumentImport the
 * steps for making, filling and closing the document. Files are read and checked before a document
 * is made, so a file that can't be read never opens one. Each failure becomes a script error and
 * an empty value.
 */
#include "OrvaneAppKit/ScriptingCommands/ImportCommand.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQFile/ObjectValue.h"
#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Import/NewDocumentImport.h"
#include "OrvaneAppKit/Import/SFSymbolImportError.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Scripting/ScriptFileArguments.h"
#include "OrvaneAppKit/Scripting/ScriptingApplication.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentController.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <expected>
#include <fstream>
#include <system_error>
#include <variant>

namespace OrvaneAppKit::ImportCommand {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

namespace {

constexpr int importErrorNumber = 1007;

// What a script is told of a failed import: a file that held nothing to import in its own words.
std::string scriptMessage(const NewDocumentImport::Failure& failure, const std::string& nothingMessage)
{
    // The failure is a variant, so the kinds are tested in turn: template errors get a prefix, an
    // SVG import that found nothing gets the caller's sentence, and the rest use the shared
    // description.
    if (const auto* templateError = std::get_if<SFSymbolImportError>(&failure))
        return "SF Symbol import failed: " + templateError->description();
    const auto* svgError = std::get_if<MultiWeightImportError>(&failure);
    if (svgError && svgError->kind() == MultiWeightImportError::Kind::nothingImportable)
        return nothingMessage;
    return NewDocumentImport::description(failure);
}

// Returns a copy of the first value under the key, or an empty value when the key is absent, so
// callers needn't tell a missing argument from an empty one.
ScriptValue importArgument(const ScriptRecord& arguments, std::string_view key)
{
    for (const auto& [name, value] : arguments) {
        if (name == key)
            return value;
    }
    return {};
}

// The bytes, or the reason they could not be read.
std::variant<std::string, std::string> readImportFile(const std::filesystem::path& path)
{
    std::error_code error;
    // Checked first so that a folder is reported as a folder, and not by whatever error its size
    // or stream would give.
    if (std::filesystem::is_directory(path, error))
        return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(EISDIR));
    // The size is asked before opening, so an oversized file is refused without loading it. The
    // limit is 64 * 1024 * 1024 = 67,108,864 bytes, and a file of exactly that size still passes.
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::variant<std::string, std::string>(std::in_place_index<1>, error.message());
    if (size > maximumFileBytes)
        return std::variant<std::string, std::string>(std::in_place_index<1>, "The file is too large.");
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(errno));
    // Binary mode and the stream buffer iterators keep every byte as it is, whitespace and line
    // ends included.
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(EIO));
    // Both alternatives are strings, so only the index tells them apart: 0 holds the bytes, 1 the
    // reason. Callers must test index() and not the type.
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(bytes));
}

std::string importedName(const std::filesystem::path& path)
{
    // Only the last extension is dropped: "a.b.svg" gives "a.b".
    return path.stem().string();
}

// A new untitled document, first filled as an empty symbol of the name, then given the import of
// the files on its one layer through its own editor.
std::expected<OrvaneDocument*, NewDocumentImport::Failure> importWeightMastersIntoNewDocument(
    platform::DocumentController& documents, const std::vector<MultiWeightSVGImporter::File>& files,
    const std::string& name, bool showing)
{
    // Shared by the lambdas below: the one that makes the document sets it and the one that fills
    // it reads it. The document must therefore exist before the filling starts; a null here ends
    // in CouldNotCreateDocument.
    OrvaneDocument* made = nullptr;
    return NewDocumentImport::importIntoNewDocument(
        name, showing,
        [&](OrvaneCore::OrvaneModelController& controller)
            -> std::expected<std::vector<std::string>, NewDocumentImport::Failure> {
            // The empty symbol has to come first, because its layer is where the imported artwork
            // goes.
            const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(controller, name);
            auto* editor = made ? dynamic_cast<ViewModelEditor*>(&made->ensureViewModel()) : nullptr;
            if (!editor || !editor->viewModel() || !skeleton.layer)
                return std::unexpected(CouldNotCreateDocument {});
            KQFile::ObjectDictionary destination;
            // The importer is told its target by layer ID, so the artwork lands in the layer just
            // made.
            destination["parentLayerID"] = skeleton.layer->id().stringValue();
            std::vector<std::string> warnings;
            const auto created = MultiWeightSVGImporter::import(
                files, controller, destination, *editor->viewModel()->engine(), false, true, warnings);
            if (!created)
                return std::unexpected(created.error());
            // An import that succeeds but creates nothing is turned into a failure, so the script
            // gets an error and not an empty document.
            if (created->empty())
                return std::unexpected(MultiWeightImportError::nothingImportable(name));
            return warnings;
        },
        [&]() -> platform::Document& {
            auto& document = documents.newDocument();
            // The cast gives null for a document of another class, which the filling step then
            // refuses.
            made = dynamic_cast<OrvaneDocument*>(&document);
            return document;
        },
        [&](platform::Document& document) { documents.closeDocument(document); });
}

ScriptValue importOneFile(
    platform::DocumentController& documents, const std::filesystem::path& path, bool showing)
{
    const auto read = readImportFile(path);
    if (read.index() == 1) {
        ModelFacade::reportScriptError(
            importErrorNumber, "Couldn't read " + path.filename().string() + ": " + std::get<1>(read));
        return {};
    }
    const std::string& bytes = std::get<0>(read);
    const std::string name = importedName(path);
    const std::string nothingMessage = "Nothing importable in " + path.filename().string() + ".";
    // A default expected holds a null pointer as a success, so each branch below must assign it or
    // return before it is used.
    std::expected<OrvaneDocument*, NewDocumentImport::Failure> document;
    // Tested before the plain SVG path, since a template is itself SVG and would otherwise be
    // imported as ordinary artwork.
    if (SFSymbolImporter::looksLikeSFSymbol(bytes)) {
        document = NewDocumentImport::importIntoNewDocument(
            documents, name, showing, NewDocumentImport::symbolTemplate(bytes, name));
    } else {
        // The SVG reader reports by throwing; a script is told in a line of its own.
        bool readable = true;
        // This parse only tests the bytes and its result is thrown away; the importer gets the raw
        // data again. Doing it here refuses a broken file before a document is made.
        try {
            (void)KQCanvasSVG::SVGParser::parse(std::string_view(bytes));
        } catch (const std::exception&) {
            readable = false;
        }
        if (!readable) {
            ModelFacade::reportScriptError(
                importErrorNumber, path.filename().string() + " isn't readable as SVG.");
            return {};
        }
        const std::vector<MultiWeightSVGImporter::File> files {
            {path.filename().string(), platform::dataFromString(bytes)}};
        document = importWeightMastersIntoNewDocument(documents, files, name, showing);
    }
    if (!document) {
        ModelFacade::reportScriptError(importErrorNumber, scriptMessage(document.error(), nothingMessage));
        return {};
    }
    // The first star unwraps the expected, the second the document pointer, so this line must stay
    // behind the failure check.
    return KQFileScripting::ScriptKernel::reference(*ScriptingApplication::documentReference(**document));
}

// One unreadable file ends the whole import before a document is made, so no weight is silently
// left out. The files keep the order the script gave them, and the document's name is derived from
// the whole set.
ScriptValue importWeightFiles(
    platform::DocumentController& documents, const std::vector<std::filesystem::path>& paths, bool showing)
{
    std::vector<MultiWeightSVGImporter::File> files;
    for (const auto& path : paths) {
        auto read = readImportFile(path);
        if (read.index() == 1) {
            ModelFacade::reportScriptError(
                importErrorNumber, "Couldn't read " + path.filename().string() + ".");
            return {};
        }
        files.emplace_back(path.filename().string(), platform::dataFromString(std::get<0>(read)));
    }
    const auto document = importWeightMastersIntoNewDocument(
        documents, files, MultiWeightSVGImporter::suggestedName(files), showing);
    if (!document) {
        ModelFacade::reportScriptError(
            importErrorNumber, scriptMessage(document.error(), "Nothing importable in those files."));
        return {};
    }
    return KQFileScripting::ScriptKernel::reference(*ScriptingApplication::documentReference(**document));
}

} // namespace

std::vector<std::filesystem::path> importPaths(const ScriptValue& value)
{
    std::vector<std::filesystem::path> paths;
    // A value that isn't a list is tried as a single file. When nothing names a file the result is
    // empty, which the verb reports as a missing parameter.
    if (const auto* list = value.list()) {
        for (const auto& item : *list) {
            if (auto path = scriptFilePath(item))
                paths.push_back(std::move(*path));
        }
    } else if (auto path = scriptFilePath(value)) {
        paths.push_back(std::move(*path));
    }
    return paths;
}

const KQFileScripting::ScriptVerbs& verbs()
{
    static const KQFileScripting::ScriptVerbs made = [] {
        KQFileScripting::ScriptVerbs list;
        list.push_back({"import", "document", KQFileScripting::fourCharCode("Impt"),
            {{"from", "FromFile"}, {"showing", "Showing"}},
            [](KQFileScripting::ScriptObject&, const KQFileScripting::ScriptVerbCall& call) -> ScriptValue {
                const auto paths = importPaths(importArgument(call.arguments, "FromFile"));
                if (paths.empty()) {
                    ModelFacade::reportScriptError(KQFileScripting::scriptMissingParameterErrorNumber,
                        "Say what to import: e.g. 'import from theFile'.");
                    return {};
                }
                const auto showingValue = importArgument(call.arguments, "Showing");
                // Anything but a boolean, a missing argument included, counts as true, so the
                // document is shown by default.
                const auto* flag = std::get_if<bool>(&showingValue.storage);
                const bool showing = flag ? *flag : true;
                auto* documents = ScriptingApplication::shared().documents;
                if (!documents) {
                    ModelFacade::reportScriptError(importErrorNumber, CouldNotCreateDocument::description);
                    return {};
                }
                // The count is taken after items that name no file were dropped: a list of three
                // with one usable file is imported as a single file, and may then be a template.
                return paths.size() == 1 ? importOneFile(*documents, paths.front(), showing)
                                         : importWeightFiles(*documents, paths, showing);
            }});
        return list;
    }();
    return made;
}

} // namespace OrvaneAppKit::ImportCommand
