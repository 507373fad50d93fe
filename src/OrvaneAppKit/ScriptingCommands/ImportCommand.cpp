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
#include <fstream>
#include <system_error>
#include <variant>

namespace OrvaneAppKit::ImportCommand {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

namespace {

constexpr int importErrorNumber = 1007;

// The command's own failures, reported with their message.
class ScriptImportError : public std::exception {
public:
    explicit ScriptImportError(std::string message)
        : m_message(std::move(message))
    {
    }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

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
    if (std::filesystem::is_directory(path, error))
        return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(EISDIR));
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::variant<std::string, std::string>(std::in_place_index<1>, error.message());
    if (size > maximumFileBytes)
        return std::variant<std::string, std::string>(std::in_place_index<1>, "The file is too large.");
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(EIO));
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(bytes));
}

std::string importedName(const std::filesystem::path& path)
{
    return path.stem().string();
}

// A new untitled document, first filled as an empty symbol of the name, then given the import of
// the files on its one layer through its own editor.
OrvaneDocument& importWeightMastersIntoNewDocument(platform::DocumentController& documents,
    const std::vector<MultiWeightSVGImporter::File>& files, const std::string& name, bool showing,
    const std::string& nothingMessage)
{
    OrvaneDocument* made = nullptr;
    return NewDocumentImport::importIntoNewDocument(
        name, showing,
        [&](OrvaneCore::OrvaneModelController& controller) {
            const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(controller, name);
            auto* editor = made ? dynamic_cast<ViewModelEditor*>(&made->ensureViewModel()) : nullptr;
            if (!editor || !editor->viewModel() || !skeleton.layer)
                throw CouldNotCreateDocument();
            KQFile::ObjectDictionary destination;
            destination["parentLayerID"] = skeleton.layer->id().stringValue();
            std::vector<std::string> warnings;
            const auto created = MultiWeightSVGImporter::import(
                files, controller, destination, *editor->viewModel()->engine(), false, true, warnings);
            if (!created) {
                // A script is told in its own words that a file held nothing to import.
                if (created.error().kind() == MultiWeightImportError::Kind::nothingImportable)
                    throw ScriptImportError(nothingMessage);
                throw ScriptImportError(created.error().description());
            }
            if (created->empty())
                throw ScriptImportError(nothingMessage);
            return warnings;
        },
        [&]() -> platform::Document& {
            auto& document = documents.newDocument();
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
    try {
        if (SFSymbolImporter::looksLikeSFSymbol(bytes)) {
            auto& document = NewDocumentImport::importIntoNewDocument(
                documents, name, showing, [&](OrvaneCore::OrvaneModelController& controller) {
                    std::vector<std::string> warnings;
                    try {
                        SFSymbolImporter::import(
                            bytes, controller, name, SFSymbolImporter::Destination::newPrimary(), warnings);
                    } catch (const SFSymbolImportError& error) {
                        throw ScriptImportError("SF Symbol import failed: " + error.description());
                    } catch (const std::exception& error) {
                        throw ScriptImportError(std::string("SF Symbol import failed: ") + error.what());
                    }
                    return warnings;
                });
            return KQFileScripting::ScriptKernel::reference(
                *ScriptingApplication::documentReference(document));
        }
        try {
            (void)KQCanvasSVG::SVGParser::parse(std::string_view(bytes));
        } catch (const std::exception&) {
            throw ScriptImportError(path.filename().string() + " isn't readable as SVG.");
        }
        const std::vector<MultiWeightSVGImporter::File> files {
            {path.filename().string(), platform::dataFromString(bytes)}};
        auto& document = importWeightMastersIntoNewDocument(
            documents, files, name, showing, "Nothing importable in " + path.filename().string() + ".");
        return KQFileScripting::ScriptKernel::reference(*ScriptingApplication::documentReference(document));
    } catch (const std::exception& error) {
        ModelFacade::reportScriptError(importErrorNumber, error.what());
        return {};
    }
}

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
    try {
        auto& document = importWeightMastersIntoNewDocument(documents, files,
            MultiWeightSVGImporter::suggestedName(files), showing, "Nothing importable in those files.");
        return KQFileScripting::ScriptKernel::reference(*ScriptingApplication::documentReference(document));
    } catch (const std::exception& error) {
        ModelFacade::reportScriptError(importErrorNumber, error.what());
        return {};
    }
}

} // namespace

std::vector<std::filesystem::path> importPaths(const ScriptValue& value)
{
    std::vector<std::filesystem::path> paths;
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
                const auto* flag = std::get_if<bool>(&showingValue.storage);
                const bool showing = flag ? *flag : true;
                auto* documents = ScriptingApplication::shared().documents;
                if (!documents) {
                    ModelFacade::reportScriptError(importErrorNumber, CouldNotCreateDocument().what());
                    return {};
                }
                return paths.size() == 1 ? importOneFile(*documents, paths.front(), showing)
                                         : importWeightFiles(*documents, paths, showing);
            }});
        return list;
    }();
    return made;
}

} // namespace OrvaneAppKit::ImportCommand
