// The artwork export commands of the document and the panels they open. SVG and PDF draw each file
// on the main thread, a turn at a time, and encode and write it in the background; PNG takes its
// snapshots on the main thread and renders and writes in the background. Both show the window's
// progress display, can be stopped from it, and put their files in place only once all are ready.
#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/Document/ExportNames.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "OrvaneAppKit/Export/ArtworkExporter.h"
#include "OrvaneAppKit/Export/ExportPanelSession.h"
#include "OrvaneAppKit/Export/PNGExportAccessoryController.h"
#include "OrvaneCore/Compile/SnapshotTraversal.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "canvas-pdf/PDFExporter.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>

namespace OrvaneAppKit {

namespace {

// The titles follow the order of allRenderModes, so a pop-up position can be turned back into a
// mode by artworkModeAt.
std::vector<std::string> artworkModeTitles()
{
    std::vector<std::string> titles;
    for (const auto mode : OrvaneCore::allRenderModes)
        titles.emplace_back(OrvaneCore::displayName(mode));
    return titles;
}

// The position to preselect in the mode pop-up; a mode that is not in the list falls back to the
// first entry.
int artworkModeIndex(OrvaneCore::RenderMode mode)
{
    const auto& modes = OrvaneCore::allRenderModes;
    const auto found = std::find(modes.begin(), modes.end(), mode);
    return found == modes.end() ? 0 : static_cast<int>(found - modes.begin());
}

// The reverse of artworkModeIndex. The index is clamped first: in a list of four, -1 gives the
// first mode and 9 gives the last.
OrvaneCore::RenderMode artworkModeAt(int index)
{
    const auto& modes = OrvaneCore::allRenderModes;
    return modes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(modes.size()) - 1))];
}

// The last component of the path, used for folders and single files alike in warnings. It is empty
// for a path that ends in a separator.
std::string artworkFolderName(const std::filesystem::path& url)
{
    return url.filename().string();
}

// The row for a file whose drawing or encoding gave nothing, as opposed to one that was made but
// could not be stored.
OrvaneWarning artworkNothingExported(const std::string& fileName)
{
    std::string detail = "The symbol couldn\u2019t be compiled for export, so \u201c";
    detail += fileName;
    detail += "\u201d was not written.";
    return {"Nothing was exported", std::move(detail)};
}

// The variants by ascending z-order; equal ones keep collection order.
std::vector<std::shared_ptr<OrvaneCore::VariantModel>> artworkVariantsByZOrder(
    const OrvaneCore::OrvaneModelController& controller)
{
    // This is a copy of the list, so sorting it leaves the model's own order alone.
    auto variants = controller.variants()->all();
    std::stable_sort(variants.begin(), variants.end(),
        [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return variants;
}

// Flattens the variants into one list: variants by z-order, and within a variant its alternates in
// their own order. Files are drawn and warnings are listed in this order.
std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> artworkAllAlternates(
    const OrvaneCore::OrvaneModelController& controller)
{
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> alternates;
    for (const auto& variant : artworkVariantsByZOrder(controller)) {
        const auto ordered = variant->orderedAlternates();
        alternates.insert(alternates.end(), ordered.begin(), ordered.end());
    }
    return alternates;
}

// Pass a session only when the choice changes the proposed file name; the action then tells the
// panel to refresh. The action holds the session weakly, because the session owns the row with
// this pop-up and a strong pointer would close a cycle.
std::shared_ptr<ExportPopUpButton> artworkPopUp(
    std::vector<std::string> items, int selected, const std::shared_ptr<ExportPanelSession>& session)
{
    auto popUp = std::make_shared<ExportPopUpButton>(std::move(items), selected);
    if (session) {
        std::weak_ptr<ExportPanelSession> target = session;
        popUp->action = [target] {
            if (auto panel = target.lock())
                panel->popupChanged();
        };
    }
    return popUp;
}

// The Scope pop-up, when an export of all variants writes more than one file.
std::shared_ptr<ExportPopUpButton> artworkScopeRow(
    const std::shared_ptr<ExportPanelSession>& session, const std::string& baseName, std::int64_t count)
{
    // Null stands for "current variant only", and the callers test for it before they read the
    // index. When the pop-up exists, index 0 is the current variant and index 1 is all of them, so
    // the items must keep this order.
    if (count <= 1)
        return nullptr;
    auto scope = artworkPopUp(
        {"Export Current Variant (" + baseName + ")", "Export All Variants (" + std::to_string(count) + ")"},
        0, session);
    scope->objectName = "scopePopUp";
    session->rows.push_back(ExportPanelSession::labeledRow("Scope:", scope));
    return scope;
}

} // namespace

// The alternate being edited wins. Without one, the primary alternate of the first variant with
// the primary role is used, or that of the first variant when none has the role. The result is
// null when there are no variants, so callers have to check it. The model controller must be set.
std::shared_ptr<OrvaneCore::AlternateModel> OrvaneDocument::currentExportAlternate()
{
    if (m_editor) {
        if (auto active = m_editor->activeAlternate())
            return active;
    }
    const auto variants = m_modelController->variants()->all();
    if (variants.empty())
        return nullptr;
    auto chosen = variants.front();
    for (const auto& variant : variants) {
        if (variant->role() == OrvaneCore::VariantRole::primary) {
            chosen = variant;
            break;
        }
    }
    return chosen->primaryAlternate();
}

// Joins the symbol name, the variant's suffix and the alternate's suffix: "star", ".fill" and
// "-alt" give "star.fill-alt". A null alternate gives the symbol name alone, and an alternate
// without a parent variant leaves out the variant's part. No file extension is added here.
std::string OrvaneDocument::exportBaseName(const OrvaneCore::AlternateModel* alternate) const
{
    std::string name = m_modelController->document()->symbolName();
    if (alternate) {
        if (const auto variant = alternate->parentVariant())
            name += variant->nameSuffix();
        name += alternate->exportSuffix();
    }
    return name;
}

// The editor's presentation when there is an editor. Otherwise the weight is regular and the mode
// monochrome, with the remaining fields at their defaults, so an export works without an open
// editor.
OrvaneCore::PresentationContext OrvaneDocument::exportPresentation() const
{
    if (m_editor)
        return m_editor->presentation();
    OrvaneCore::PresentationContext presentation;
    presentation.weight = OrvaneCore::Weight::regular;
    presentation.renderMode = OrvaneCore::RenderMode::monochrome;
    return presentation;
}

// Just asks the running work to stop and returns without waiting for it. With no work running it
// does nothing.
void OrvaneDocument::cancelBackgroundWork()
{
    if (m_backgroundWork)
        m_backgroundWork->cancellation.cancel();
}

// SVG and PDF.

// The scene is drawn now, from the model; the encoder keeps it and may run on any thread.
OrvaneDocument::ArtworkRenderFunction OrvaneDocument::svgRenderFunction()
{
    // Works in two stages. The outer function reads the model and adds to the warnings; the
    // encoder it returns holds nothing but the finished scene, which is why it can leave the main
    // thread. A null encoder means there was no scene to draw.
    return [](const auto& controller, const auto& alternate, auto weight, auto mode,
               auto& warnings) -> ArtworkEncoder {
        auto scene = ArtworkExporter::scene(alternate, controller, weight, mode, warnings, "SVG");
        if (!scene)
            return nullptr;
        // Shared and const, so copying the encoder copies a pointer instead of the whole scene,
        // and no copy can change it.
        return [scene = std::make_shared<const KQVectorScene::VectorScene>(std::move(*scene))] {
            return std::optional<platform::Data>(KQCanvasSVG::SVGExporter {}.data(*scene));
        };
    };
}

OrvaneDocument::ArtworkRenderFunction OrvaneDocument::pdfRenderFunction()
{
    // The same two stages as for SVG: the model is read here, and the returned encoder depends on
    // the scene alone.
    return [](const auto& controller, const auto& alternate, auto weight, auto mode,
               auto& warnings) -> ArtworkEncoder {
        auto scene = ArtworkExporter::scene(alternate, controller, weight, mode, warnings, "PDF");
        if (!scene)
            return nullptr;
        return [scene = std::make_shared<const KQVectorScene::VectorScene>(std::move(*scene))] {
            return KQCanvasPDF::PDFExporter {}.data(*scene);
        };
    };
}

void OrvaneDocument::exportArtworkSVG()
{
    presentVectorArtworkExport("svg", ExportPanelSession::svgType, svgRenderFunction());
}

void OrvaneDocument::exportArtworkPDF()
{
    presentVectorArtworkExport("pdf", ExportPanelSession::pdfType, pdfRenderFunction());
}

// Sets up the panel and the options that the export reads later. The current alternate, its weight
// and the names are fixed when the panel opens, whereas the choices are read from the shared
// pop-ups on acceptance. A missing alternate does not keep the panel from opening;
// exportVectorArtwork reports it.
std::shared_ptr<ExportPanelSession> OrvaneDocument::presentVectorArtworkExport(
    const std::string& fileExtension, std::string_view contentType, ArtworkRenderFunction render)
{
    const std::string symbolName = m_modelController->document()->symbolName();
    const auto current = currentExportAlternate();
    const std::string baseName = exportBaseName(current.get());
    const auto presentation = exportPresentation();

    auto session = ExportPanelSession::make();
    VectorArtworkOptions options;
    options.scope = artworkScopeRow(session, baseName, allVariantsFileCount());
    options.weights
        = artworkPopUp({"Current Weight (" + std::string(OrvaneCore::displayName(presentation.weight)) + ")",
                           "All Weights (" + std::to_string(OrvaneCore::allWeights.size()) + ")"},
            0, session);
    options.weights->objectName = "weightsPopUp";
    session->rows.push_back(ExportPanelSession::labeledRow("Weights:", options.weights));
    // No session is passed because the colour mode has no influence on the proposed name or type.
    options.colourMode
        = artworkPopUp(artworkModeTitles(), artworkModeIndex(presentation.renderMode), nullptr);
    options.colourMode->objectName = "colourModePopUp";
    session->rows.push_back(ExportPanelSession::labeledRow("Colour Mode:", options.colourMode));
    options.currentAlternate = current;
    options.currentWeight = presentation.weight;
    options.symbolName = symbolName;
    options.fileExtension = fileExtension;

    // The parameter is only a view, so the naming closure gets a string of its own that lives as
    // long as it does.
    const std::string type(contentType);
    // Any extension other than "pdf" is treated as plain SVG.
    const ExportKind kind = fileExtension == "pdf" ? ExportKind::pdf : ExportKind::plainSVG;
    session->naming = [scope = options.scope, weights = options.weights, symbolName, baseName, kind, type] {
        // Either choice can lead to several files, so one of them is enough to propose a folder.
        // All weights of a single variant, for example, go into a folder named after the symbol.
        // exportVectorArtwork applies the same test to decide how to use the path, and the two
        // must agree.
        const bool folder = (scope && scope->selectedIndex() == 1) || weights->selectedIndex() == 1;
        if (folder)
            return ExportPanelSession::Naming {
                ExportNames::folderName(symbolName, kind), {std::string(ExportPanelSession::folderType)}};
        return ExportPanelSession::Naming {ExportNames::fileName(baseName, kind), {type}};
    };
    std::weak_ptr<OrvaneDocument*> self = m_self;
    // The copied options share the pop-ups with the panel, so the export sees the selection as it
    // stands on acceptance. If the document has gone by then, nothing happens.
    session->begin(m_window.get(), [self, options, render](const std::filesystem::path& url) {
        if (auto document = self.lock())
            (*document)->exportVectorArtwork(url, options, render);
    });
    return session;
}

// Checks first, then makes the folder, then builds one step per file and hands the steps to
// runArtworkExport. Nothing is drawn in this function itself; the closures it leaves behind do the
// drawing, encoding and reporting.
void OrvaneDocument::exportVectorArtwork(const std::filesystem::path& url,
    const VectorArtworkOptions& options, const ArtworkRenderFunction& render)
{
    // Accepting the panel with nothing to export says so rather than ending silently.
    if (!options.currentAlternate) {
        raiseWarnings({artworkNothingExported(artworkFolderName(url))});
        return;
    }
    // One background job runs at a time. The check comes before the folder is made, so a
    // turned-down export leaves no empty folder behind.
    if (m_backgroundWork) {
        beep();
        return;
    }
    const bool allVariants = options.scope && options.scope->selectedIndex() == 1;
    const bool allWeights = options.weights && options.weights->selectedIndex() == 1;
    const bool intoFolder = allVariants || allWeights;
    const auto mode
        = artworkModeAt(options.colourMode ? std::max(0, options.colourMode->selectedIndex()) : 0);

    // The files are the product of the two lists: two alternates at three weights give six. With
    // neither "all" choice, both lists hold one entry.
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> alternates;
    if (allVariants)
        alternates = artworkAllAlternates(*m_modelController);
    else
        alternates.push_back(options.currentAlternate);
    std::vector<OrvaneCore::Weight> weights;
    if (allWeights)
        weights.assign(OrvaneCore::allWeights.begin(), OrvaneCore::allWeights.end());
    else
        weights.push_back(options.currentWeight);

    // Making the folder before any drawing means that a bad destination is reported at once.
    if (intoFolder) {
        std::error_code error;
        std::filesystem::create_directories(url, error);
        // A path can yield no error and still not be a directory; the message then comes from
        // not_a_directory instead of the empty code.
        if (error || !std::filesystem::is_directory(url)) {
            raiseWarnings({couldNotExport(artworkFolderName(url),
                error ? error.message() : std::make_error_code(std::errc::not_a_directory).message())});
            return;
        }
    }

    // Each file is drawn in a turn of its own, so the document may change between two files: an
    // alternate removed meanwhile is skipped like one that draws nothing.
    auto warnings = std::make_shared<std::vector<std::string>>();
    // Builds the step for one file. Running the step checks the alternate and draws it, and gives
    // back the work that encodes and stages the file. The step holds the controller and the
    // alternate strongly, so both remain valid until its turn comes.
    const auto step = [controller = m_modelController, mode, render, warnings](
                          std::shared_ptr<OrvaneCore::AlternateModel> alternate, OrvaneCore::Weight weight,
                          std::filesystem::path target) -> ArtworkFileStep {
        return [controller, alternate = std::move(alternate), weight, mode, render, warnings,
                   target = std::move(target)]() -> ArtworkFileWork {
            // Compares the object now stored under this ID with the one held. A removed alternate
            // fails the test, and so does another object that has taken over the same ID.
            if (controller->alternates()->objectWithID(alternate->id()) != alternate)
                return nullptr;
            auto encode = render(controller, alternate, weight, mode, *warnings);
            if (!encode)
                return nullptr;
            return [encode = std::move(encode), target] {
                const auto data = encode();
                // Without data nothing is staged, and the default outcome is returned in its
                // place.
                return data ? stageArtworkFile(target, *data) : ArtworkFileOutcome {};
            };
        };
    };
    std::vector<ArtworkFileStep> steps;
    // The name each file's rows show, and the refusal of a name that cannot be written.
    std::vector<std::string> names;
    // Steps, names and refusals are parallel lists: an index means the same file in all three and
    // in the outcomes. Whatever branch is taken below has to add one entry to each.
    std::vector<std::optional<OrvaneWarning>> refusals;
    if (intoFolder) {
        for (const auto& alternate : alternates) {
            for (const auto weight : weights) {
                std::string fileName = exportBaseName(alternate.get());
                // The weight becomes part of the name only when all weights are written, because
                // the files of one alternate would otherwise share a name.
                if (allWeights) {
                    fileName += "-";
                    fileName += platform::rawValue(weight);
                }
                fileName += ".";
                fileName += options.fileExtension;
                // A name made of the document's texts must stay one entry of the folder.
                if (!isSafeFileName(fileName)) {
                    refusals.push_back(couldNotExport(fileName, unsafeNameDetail(fileName)));
                    // The null step holds the refused file's place. If the second of three files
                    // is refused, the third outcome still belongs to the third name.
                    steps.push_back(nullptr);
                } else {
                    refusals.push_back(std::nullopt);
                    steps.push_back(step(alternate, weight, url / fileName));
                }
                names.push_back(std::move(fileName));
            }
        }
    } else {
        // The path comes from the panel and not from the document's texts, so it is used as it is,
        // without the name check.
        steps.push_back(step(options.currentAlternate, options.currentWeight, url));
        names.push_back(artworkFolderName(url));
        refusals.push_back(std::nullopt);
    }

    std::weak_ptr<OrvaneDocument*> self = m_self;
    // The lists are copied into the closure because it runs after this function has returned. It
    // looks the document up again through the weak handle and reports nothing if it has gone.
    runArtworkExport(std::move(steps),
        [self, warnings, names, refusals, intoFolder, urlName = artworkFolderName(url)](
            std::vector<ArtworkFileOutcome> outcomes) {
            auto document = self.lock();
            if (!document)
                return;
            std::vector<OrvaneWarning> failures;
            // Goes by the names and not by the outcomes, which may be fewer; a file without an
            // outcome counts as not made.
            for (std::size_t index = 0; index < names.size(); ++index) {
                // A refusal is looked at first, as its null step could not have made anything and
                // would otherwise hide the real reason.
                if (refusals[index]) {
                    failures.push_back(*refusals[index]);
                    continue;
                }
                const auto* outcome = index < outcomes.size() ? &outcomes[index] : nullptr;
                if (!outcome || !outcome->made) {
                    // In a folder export, an alternate that draws nothing is passed over without a
                    // row of its own. A single-file export would otherwise end with no file and no
                    // word about it, so it gets one.
                    if (!intoFolder)
                        failures.push_back(artworkNothingExported(urlName));
                } else if (outcome->failure) {
                    failures.push_back(couldNotExport(names[index], *outcome->failure));
                }
            }
            std::string title = "Exported \u201c";
            title += urlName;
            title += "\u201d with warnings";
            // Texts gathered while drawing come first under the common title, then the refusals
            // and failures in file order. The list may be empty.
            std::vector<OrvaneWarning> rows;
            for (const auto& warning : *warnings)
                rows.push_back({title, warning});
            rows.insert(rows.end(), failures.begin(), failures.end());
            (*document)->raiseWarnings(rows);
        });
}

// PNG.

double OrvaneDocument::storedPNGDPI() const
{
    // The defaults supplied with the document's services take precedence over the shared standard
    // ones; beginPNGExport makes the same choice, so it writes where this reads.
    const auto& settings = m_services.defaults ? *m_services.defaults : platform::UserDefaults::standard();
    const auto stored = settings.doubleValue(pngDPIKey);
    // A missing, infinite, not-a-number, zero or negative value is passed over in favour of 144.
    if (stored && std::isfinite(*stored) && *stored > 0)
        return *stored;
    return 144;
}

// Returns null without opening a panel when there is no alternate, unlike the SVG and PDF panel.
// The alternate is fixed as the panel opens, while the scope and the resolution are read on
// acceptance.
std::shared_ptr<ExportPanelSession> OrvaneDocument::presentPNGExport()
{
    auto host = ensureViewModel().compileHost();
    const auto current = currentExportAlternate();
    if (!current)
        return nullptr;
    const std::string symbolName = m_modelController->document()->symbolName();
    const std::string baseName = exportBaseName(current.get());
    const auto presentation = exportPresentation();

    // The ink size of what the panel would export now, for the pixel-size label.
    std::optional<platform::Size> pointSize;
    {
        OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::SFSymbolCompiler::defaultStroker());
        // The texts from this measuring pass are thrown away, since nothing is being exported yet.
        std::vector<std::string> ignored;
        const auto layers = OrvaneCore::compile(
            compiler, current, host->compileTransform(*current), host->textOutliner(), ignored);
        // Missing bounds or a side of zero, such as 0 by 20, leave the size empty, so the
        // accessory receives either a real area or none.
        if (const auto bounds = CompiledSymbolImage::inkBounds(layers, presentation.weight);
            bounds && bounds->width() > 0 && bounds->height() > 0)
            pointSize = platform::Size {bounds->width(), bounds->height()};
    }

    auto accessory = std::make_shared<PNGExportAccessoryController>(pointSize, storedPNGDPI());
    auto session = ExportPanelSession::make();
    // Made before the accessory's rows are added, because artworkScopeRow appends its own row and
    // so places it above them.
    auto scope = artworkScopeRow(session, baseName, allVariantsFileCount());
    for (auto& row : accessory->accessoryRows())
        session->rows.push_back(std::move(row));
    // The session keeps the accessory alive while the panel is open; the acceptance closure holds
    // it weakly and would otherwise find it gone.
    session->retained.push_back(accessory);
    session->naming = [scope, symbolName, baseName] {
        if (scope && scope->selectedIndex() == 1)
            return ExportPanelSession::Naming {ExportNames::folderName(symbolName, ExportKind::png),
                {std::string(ExportPanelSession::folderType)}};
        return ExportPanelSession::Naming {
            ExportNames::fileName(baseName, ExportKind::png), {std::string(ExportPanelSession::pngType)}};
    };
    std::weak_ptr<OrvaneDocument*> self = m_self;
    std::weak_ptr<PNGExportAccessoryController> weakAccessory = accessory;
    session->begin(m_window.get(), [self, weakAccessory, scope, current](const std::filesystem::path& url) {
        auto document = self.lock();
        auto controller = weakAccessory.lock();
        if (document && controller)
            (*document)->beginPNGExport(url, *controller, scope, current);
    });
    return session;
}

// Turns the panel's state into plain arguments for exportPNGArtwork. Text that does not parse as a
// resolution falls back to the stored value. The resolution is saved before the export starts, so
// it is remembered even when the export is then turned down because other work is running.
void OrvaneDocument::beginPNGExport(const std::filesystem::path& url, PNGExportAccessoryController& accessory,
    const std::shared_ptr<ExportPopUpButton>& scope,
    const std::shared_ptr<OrvaneCore::AlternateModel>& currentAlternate)
{
    const double dpi = accessory.parsedDPI().value_or(storedPNGDPI());
    auto& settings = m_services.defaults ? *m_services.defaults : platform::UserDefaults::standard();
    settings.set(pngDPIKey, dpi);
    const bool allVariants = scope && scope->selectedIndex() == 1;
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> alternates;
    if (allVariants)
        alternates = artworkAllAlternates(*m_modelController);
    else if (currentAlternate)
        alternates.push_back(currentAlternate);
    exportPNGArtwork(url, alternates, allVariants, dpi);
}

// Reads the model completely before any background work starts: the names, the snapshots and the
// presentation are collected here, and the jobs use just these copies. The files then pass through
// rendering, commitArtworkFiles and finally writePNGResults.
void OrvaneDocument::exportPNGArtwork(const std::filesystem::path& url,
    const std::vector<std::shared_ptr<OrvaneCore::AlternateModel>>& alternates, bool intoFolder, double dpi)
{
    if (m_backgroundWork) {
        beep();
        return;
    }
    auto host = ensureViewModel().compileHost();
    const auto presentation = exportPresentation();

    std::vector<PNGJob> jobs;
    // Refused files never become jobs, so jobs and results line up without placeholders. Their
    // warnings are kept aside and raised at the end.
    std::vector<OrvaneWarning> refused;
    for (const auto& alternate : alternates) {
        std::filesystem::path target = url;
        if (intoFolder) {
            const std::string fileName = exportBaseName(alternate.get()) + ".png";
            if (!isSafeFileName(fileName)) {
                refused.push_back(couldNotExport(fileName, unsafeNameDetail(fileName)));
                continue;
            }
            target = url / fileName;
        }
        // All snapshots are taken in this one call, so the images show the document as it is now,
        // however long the rendering lasts. The SVG and PDF export, in contrast, draws file by
        // file and can pick up edits in between.
        auto snapshot = std::make_shared<const OrvaneCore::CompileSnapshot>(
            OrvaneCore::CompileSnapshotBuilder::snapshot(
                alternate, host->compileTransform(*alternate), host->textOutliner()));
        jobs.emplace_back(std::move(snapshot), std::move(target));
    }
    if (intoFolder) {
        std::error_code error;
        std::filesystem::create_directories(url, error);
        if (error || !std::filesystem::is_directory(url)) {
            raiseWarnings({couldNotExport(artworkFolderName(url),
                error ? error.message() : std::make_error_code(std::errc::not_a_directory).message())});
            return;
        }
    }
    // Progress is counted in shapes over all images: snapshots with 4 and 6 shapes give a total of
    // 10. The jobs share one progress object, so its total has to cover them all.
    std::int64_t total = 0;
    for (const auto& job : jobs)
        total += OrvaneCore::shapeCount(*job.first);
    auto progress = std::make_shared<OrvaneCore::CompileProgress>(total);
    // Each job renders its image and stages it beside its file; the files replace what is there
    // only once every image is ready, so that a stopped export writes nothing.
    std::vector<BackgroundSymbolWork::Job<ArtworkFileOutcome>> work;
    for (const auto& job : jobs) {
        // Captures copies and shared pointers but not the document, so a job can finish even if
        // the document has closed.
        work.push_back([snapshot = job.first, target = job.second, progress, presentation, dpi] {
            const auto data = renderPNGData(*snapshot, progress, presentation, dpi);
            return data ? stageArtworkFile(target, *data) : ArtworkFileOutcome {};
        });
    }
    std::weak_ptr<OrvaneDocument*> self = m_self;
    // Reporting takes two stages: the first closure passes the staged results on to be put in
    // place, and the inner one reports on the outcomes. Each locks the handle anew, because the
    // document may go away between the stages.
    runBackgroundWork<ArtworkFileOutcome>(
        false, std::move(work), progress, [self, jobs, refused](std::vector<ArtworkFileOutcome> results) {
            auto document = self.lock();
            if (!document)
                return;
            (*document)->commitArtworkFiles(
                std::move(results), [self, jobs, refused](std::vector<ArtworkFileOutcome> outcomes) {
                    auto finished = self.lock();
                    if (!finished)
                        return;
                    (*finished)->writePNGResults(outcomes, jobs);
                    if (!refused.empty())
                        (*finished)->raiseWarnings(refused);
                });
        });
}

// Uses nothing but its arguments, which lets it run away from the main thread. Each call makes its
// own compiler, so the jobs have only the progress object in common. The compiler's texts are
// dropped, and an empty result means there was no image to write.
std::optional<platform::Data> OrvaneDocument::renderPNGData(const OrvaneCore::CompileSnapshot& snapshot,
    const std::shared_ptr<OrvaneCore::CompileProgress>& progress,
    const OrvaneCore::PresentationContext& presentation, double dpi)
{
    OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::SFSymbolCompiler::defaultStroker());
    compiler.progress = progress;
    std::vector<std::string> dropped;
    const auto layers = OrvaneCore::compile(compiler, snapshot, dropped);
    return CompiledSymbolImage::pngData(layers, presentation, dpi);
}

// Matches outcomes to jobs by index, so both must be in the same order. With three jobs and two
// outcomes, the third file is reported as not exported. Unlike the SVG and PDF folder export, a
// folder of PNG files gets a row for each image that was not made.
void OrvaneDocument::writePNGResults(
    const std::vector<ArtworkFileOutcome>& results, const std::vector<PNGJob>& jobs)
{
    std::vector<OrvaneWarning> rows;
    for (std::size_t index = 0; index < jobs.size(); ++index) {
        const auto name = jobs[index].second.filename().string();
        if (index >= results.size() || !results[index].made)
            rows.push_back(artworkNothingExported(name));
        else if (results[index].failure)
            rows.push_back(couldNotExport(name, *results[index].failure));
    }
    raiseWarnings(rows);
}

} // namespace OrvaneAppKit
