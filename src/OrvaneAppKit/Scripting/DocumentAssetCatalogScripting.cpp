/*
 * Adds the linked asset catalog, its synced state and the sync command to the document's scripting
 * class. Each handler first turns the script object into its OrvaneDocument through
 * assetCatalogDocument(). The setter and the command both check a given folder with
 * isAssetCatalogFolder() before the document sees it, and both sync routes share
 * assetCatalogSync(). Errors go through ModelFacade, and the handler then answers an empty value.
 */
#include "OrvaneAppKit/Scripting/DocumentAssetCatalogScripting.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptCommand.h"
#include "OrvaneAppKit/Document/AssetCatalogChoice.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptFileArguments.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

namespace {

// Covers a failed sync, a "ToFile" folder that is no catalog and a linked catalog that can't be
// found. A document with no link at all has its own number below, so scripts can tell the cases
// apart.
constexpr int assetCatalogFailureNumber = 1006;
constexpr int assetCatalogNotLinkedNumber = 1017;

// Null both for an object that isn't a document object and for one whose registry has no document,
// so callers must test the result.
OrvaneDocument* assetCatalogDocument(ScriptObject& object)
{
    auto* root = dynamic_cast<ORVDocumentObject*>(&object);
    return root ? root->scripting().document() : nullptr;
}

// The extension is compared exactly: "Assets.XCASSETS" is no catalog.
bool isAssetCatalogFolder(const std::filesystem::path& path)
{
    return AssetCatalogChoice::isExistingAssetCatalog(path);
}

// The sync's warnings, or none with the first failure reported.
std::optional<std::vector<std::string>> assetCatalogSync(
    OrvaneDocument& document, const std::filesystem::path& catalog)
{
    auto [warnings, failures] = document.syncAssetCatalogSynchronously(catalog);
    // A single failure discards the warnings too, and only the first failure is reported, however
    // many there are.
    if (!failures.empty()) {
        ModelFacade::reportScriptError(
            assetCatalogFailureNumber, failures.front().title + ": " + failures.front().detail);
        return std::nullopt;
    }
    return warnings;
}

ScriptValue assetCatalogTexts(const std::optional<std::vector<std::string>>& texts)
{
    // No texts means a failure and gives an empty value; a sync without warnings gives an empty
    // list.
    if (!texts)
        return {};
    KQFileScripting::ScriptList list;
    for (const auto& text : *texts)
        list.emplace_back(text);
    return list;
}

ScriptValue assetCatalogValue(ScriptObject& object)
{
    auto* document = assetCatalogDocument(object);
    auto controller = document ? document->modelController() : nullptr;
    auto model = controller ? controller->documentIfLoaded() : nullptr;
    // Mixing the path with nullopt makes the conditional yield a temporary optional, whose life
    // the reference extends to the end of the function. A null at an earlier step reads like a
    // document with no catalog: an empty value and no error.
    const auto& path = model ? model->assetCatalogPath() : std::nullopt;
    return path ? ScriptValue(KQFileScripting::ScriptFileURL {*path}) : ScriptValue {};
}

void setAssetCatalogValue(ScriptObject& object, const ScriptValue& value)
{
    auto* document = assetCatalogDocument(object);
    if (!document) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return;
    }
    // Clearing comes before the path conversion because it needs no path. The checks further down
    // return before linkAssetCatalog(), so a rejected value leaves the existing link as it was.
    if (value.isMissing() || value.isNull()) {
        document->unlinkAssetCatalog();
        return;
    }
    const auto path = scriptFilePath(value);
    if (!path) {
        ModelFacade::reportScriptError(KQFileScripting::scriptCantSetErrorNumber,
            "The asset catalog must be a file (a POSIX file value) or missing value.");
        return;
    }
    if (!isAssetCatalogFolder(*path)) {
        ModelFacade::reportScriptError(KQFileScripting::scriptCantSetErrorNumber,
            path->filename().string()
                + " isn't an asset catalog \u2014 choose an existing folder whose name ends in "
                  "\u201c.xcassets\u201d.");
        return;
    }
    document->linkAssetCatalog(*path);
}

ScriptValue assetCatalogSynced(ScriptObject& object)
{
    auto* document = assetCatalogDocument(object);
    // Without a link there is nothing to compare, so the answer is an empty value, not false.
    if (!document || !document->hasAssetCatalog())
        return {};
    return !document->assetCatalogNeedsSync();
}

ScriptValue assetCatalogSyncCommand(ScriptObject& object)
{
    auto* document = assetCatalogDocument(object);
    if (!document) {
        ModelFacade::reportNoSuchObject(std::nullopt);
        return {};
    }
    const auto* command = KQFileScripting::ScriptCommand::currentCommand();
    const auto destination = command ? command->argument("ToFile") : ScriptValue {};
    // With a "ToFile" argument the linked catalog plays no part, and the document needs no link.
    // An absent argument or a missing value falls through to the linked catalog.
    if (!destination.isMissing()) {
        const auto path = scriptFilePath(destination);
        if (!path) {
            ModelFacade::reportScriptError(KQFileScripting::scriptMissingParameterErrorNumber,
                "Say a catalog to sync to: e.g. 'to POSIX file \"\u2026/Assets.xcassets\"'.");
            return {};
        }
        if (!isAssetCatalogFolder(*path)) {
            ModelFacade::reportScriptError(assetCatalogFailureNumber,
                path->filename().string()
                    + " isn't an existing asset catalog (a folder whose name ends in "
                      "\u201c.xcassets\u201d).");
            return {};
        }
        // Returns without markAssetCatalogSynced(), since writing to a catalog named in the
        // command says nothing about the state of the linked one.
        return assetCatalogTexts(assetCatalogSync(*document, *path));
    }
    if (!document->hasAssetCatalog()) {
        ModelFacade::reportScriptError(assetCatalogNotLinkedNumber,
            "No asset catalog is linked. Set the document's asset catalog first, or say 'sync \u2026 to "
            "theCatalog'.");
        return {};
    }
    // A link can exist while its folder can't be resolved, for which the script is told to set the
    // catalog again.
    const auto linked = document->resolvedAssetCatalogURL();
    if (!linked) {
        ModelFacade::reportScriptError(assetCatalogFailureNumber,
            "The linked asset catalog can't be found. Set the document's asset catalog again.");
        return {};
    }
    const auto warnings = assetCatalogSync(*document, *linked);
    // This tests whether the sync succeeded, not whether it had warnings: an empty list still
    // marks the document as synced, and so does a list with warnings in it.
    if (warnings)
        document->markAssetCatalogSynced();
    return assetCatalogTexts(warnings);
}

} // namespace

void addAssetCatalogScripting(KQFileScripting::ScriptClass& documentClass)
{
    documentClass.add(
        KQFileScripting::ScriptProperty {"scriptingAssetCatalog", &assetCatalogValue, &setAssetCatalogValue});
    // The empty setter makes this property read-only; the state changes through syncing and
    // editing, not by assignment.
    documentClass.add(KQFileScripting::ScriptProperty {"scriptingSynced", &assetCatalogSynced, {}});
    documentClass.add(KQFileScripting::ScriptCommandHandler {"handleSyncScriptCommand",
        [](ScriptObject& object, const ScriptRecord&) { return assetCatalogSyncCommand(object); }});
}

} // namespace OrvaneAppKit
