/*
 * Sorts incoming files by the kind their content gives and sends each to a reader, which makes a
 * new document or adds to the front one. The routes that make documents from SVG, PDF and pictures
 * read the bytes first, fill a FillingDocument and show it only when something was made; otherwise
 * it closes its document on leaving scope. The placing routes also read first, then look up the
 * front view model. Failures found here end in presentError, the one place that raises an alert.
 */
#include "OrvaneAppKitWidgets/Shell/IncomingFileOpener.h"

#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Import/IncomingFileKind.h"
#include "OrvaneAppKit/Import/NewDocumentImport.h"
#include "OrvaneAppKit/Import/SFSymbolImportError.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Shell/ApplicationWindows.h"
#include "OrvaneAppKitWidgets/Shell/FillingDocument.h"
#include "OrvaneAppKitWidgets/Shell/ShieldedImport.h"
#include "platform/ui/Alert.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <variant>

namespace OrvaneAppKitWidgets {

// The context is kept by value, but its documents, windows and alerts are references, so those
// three objects must outlive this opener.
IncomingFileOpener::IncomingFileOpener(Context context)
    : m_context(std::move(context))
{
}

// Returns a shared pointer, so a caller holding it keeps the view model alive for the length of
// its import even if the window goes away meanwhile.
std::shared_ptr<OrvaneViewModel> IncomingFileOpener::frontmostViewModel() const
{
    auto* window = m_context.windows.frontmost();
    return window ? window->viewModel() : nullptr;
}

void IncomingFileOpener::openFiles(const std::vector<std::filesystem::path>& files)
{
    // A failed open shows its alert (naming the file and the cause) and leaves the rest as it was.
    // What a file holds chooses its reader: SVG drawings are artwork, not documents, and together
    // become one new document; each symbol template a document of its own; a PDF takes the route
    // a paste or a drop of it takes, into a new document.
    std::vector<std::filesystem::path> drawings;
    // Templates and drawings are put aside until the loop ends, while the other kinds are handled
    // at once. Given a.svg, a template t.svg, b.pdf and c.svg, the order is b.pdf, then t.svg,
    // then a.svg and c.svg together in one document. The order in which windows appear can
    // therefore differ from the order of the files.
    std::vector<std::filesystem::path> templates;
    for (const auto& file : files) {
        // The absolute path is what the open documents are searched by and what a new one is
        // opened with, so a relative path does not depend on the working directory later on.
        const auto path = std::filesystem::absolute(file);
        // Inside this switch, continue moves on to the next file, while break leaves the switch
        // and reaches the document handling below. A new kind that has its own reader must end in
        // continue, or its file would be opened as a document as well.
        switch (IncomingFile::kindOf(path)) {
        case IncomingFileKind::svg:
            drawings.push_back(path);
            continue;
        case IncomingFileKind::symbolTemplate:
            templates.push_back(path);
            continue;
        case IncomingFileKind::pdf:
            openPDFFileAsNewDocument(path);
            continue;
        case IncomingFileKind::image:
            placeImageFile(path, false);
            continue;
        case IncomingFileKind::document:
        case IncomingFileKind::unknown:
            break;
        }
        // A document already open is not read again: its window comes to the front.
        if (auto* open = m_context.documents.documentForURL(path))
            if (auto* window = m_context.windows.windowOf(*open)) {
                // Reached only when the open document also has a window. An open document without
                // one falls through to openDocument like a file that is not open yet.
                ApplicationWindows::bringForward(*window);
                continue;
            }
        // Anything else is offered to the document reader, which says what it cannot read.
        m_context.documents.openDocument(path, true);
    }
    for (const auto& file : templates)
        importSymbolTemplateFile(file);
    // The stroke width argument is left at its default, true, so drawings opened this way may vary
    // in stroke width per weight.
    if (!drawings.empty())
        openSVGFilesAsNewDocument(drawings);
}

void IncomingFileOpener::importFiles(const std::vector<std::filesystem::path>& files, Reader reader,
    bool placing, bool strokeWidthsVaryPerWeight)
{
    // The menu item says where the artwork goes (a new document, the front one); what each file
    // holds says which reader reads it.
    std::vector<std::filesystem::path> drawings;
    for (const auto& file : files) {
        // SVG drawings, symbol templates and unknown files all land in the same list, because here
        // the caller's reader decides how they are read, not their kind. A symbol template chosen
        // with the plain SVG reader is thus imported as artwork.
        switch (IncomingFile::kindOf(file)) {
        case IncomingFileKind::pdf:
            if (placing)
                placePDFFileInFrontmostDocument(file);
            else
                openPDFFileAsNewDocument(file);
            continue;
        case IncomingFileKind::document:
            // A document is opened in its own window even when placing is true, and going through
            // openFiles brings it forward if it is already open.
            openFiles({file});
            continue;
        case IncomingFileKind::image:
            placeImageFile(file, placing);
            continue;
        case IncomingFileKind::svg:
        case IncomingFileKind::symbolTemplate:
        case IncomingFileKind::unknown:
            drawings.push_back(file);
            continue;
        }
    }
    if (drawings.empty())
        return;
    // Templates are handled one by one, so three files give three imports, whereas the plain SVG
    // route below passes the whole list to a single import. strokeWidthsVaryPerWeight has no
    // effect on this branch.
    if (reader == Reader::symbolTemplate) {
        for (const auto& file : drawings) {
            if (placing)
                m_context.placeTemplateFile(file);
            else
                importSymbolTemplateFile(file);
        }
        return;
    }
    if (placing)
        placeSVGFilesInFrontmostDocument(drawings, strokeWidthsVaryPerWeight);
    else
        openSVGFilesAsNewDocument(drawings, strokeWidthsVaryPerWeight);
}

void IncomingFileOpener::openHandedOver(const std::vector<std::filesystem::path>& files)
{
    if (files.empty())
        m_context.newDocument();
    else
        openFiles(files);
    const auto& windows = m_context.windows;
    // The last shown window is preferred, and the frontmost is the fallback when there is none.
    // With neither, nothing is raised.
    if (auto* window = windows.lastShown() ? windows.lastShown() : windows.frontmost())
        ApplicationWindows::bringForward(*window);
    // A file that failed has its alert up, which stays in front of the window it came with.
    if (QWidget* alert = QApplication::activeModalWidget()) {
        // This has to follow bringForward, which would otherwise leave the document window above
        // the modal alert that is waiting for an answer.
        alert->raise();
        alert->activateWindow();
    }
}

namespace {

// Templates are small; anything far larger is not one and is not read whole.
constexpr std::uintmax_t largestSymbolTemplate = std::uintmax_t(64) << 20;

std::optional<std::string> readSymbolTemplateFile(const std::filesystem::path& path)
{
    // The overload taking an error code reports a missing file through sizeError instead of
    // throwing, so it ends as nullopt like a file that is too large. A file of exactly 64 MiB,
    // 67,108,864 bytes, still passes.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    if (sizeError || size > largestSymbolTemplate)
        return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string data;
    char buffer[65536];
    std::size_t read = 0;
    // The size is tested again while reading, since a file can grow after file_size was asked. The
    // test comes before each append, so data can pass the limit by at most one buffer of 65,536
    // bytes.
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0 && data.size() <= largestSymbolTemplate)
        data.append(buffer, read);
    std::fclose(file);
    return data;
}

} // namespace

void IncomingFileOpener::importSymbolTemplateFile(const std::filesystem::path& path)
{
    // A file that could not be read goes on as empty data instead of returning here, which leaves
    // one path for success and failure below.
    std::string data = readSymbolTemplateFile(path).value_or(std::string {});
    const std::string name = path.stem().string();
    const auto made = shieldedImport(
        [&] {
            return NewDocumentImport::importIntoNewDocument(
                m_context.documents, name, true, NewDocumentImport::symbolTemplate(std::move(data), name));
        },
        [](std::string message) {
            // Wraps a bare message as an unreadable template error, so that it has the same
            // failure type as the import's own errors and is told apart by its code below.
            return NewDocumentImport::Failure(SFSymbolImportError::unreadable(std::move(message)));
        });
    if (made)
        return;
    const auto* templateError = std::get_if<SFSymbolImportError>(&made.error());
    // A template error with a code other than unreadable brings its own title and advice. An
    // unreadable one, or a failure of another type in the variant, gets a title naming the file,
    // with the description as the reason.
    if (templateError && templateError->code() != SFSymbolImportError::Code::unreadable)
        presentError(templateError->description(), templateError->recoverySuggestion());
    else
        presentError("\u201C" + path.filename().string() + "\u201D couldn\u2019t be imported.",
            NewDocumentImport::description(made.error()));
}

std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>>
IncomingFileOpener::partitionSymbolTemplates(const std::vector<std::filesystem::path>& files)
{
    std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>> parts;
    for (const auto& file : files) {
        // Text that is not UTF-8 is no template; the SVG reader says what is wrong with it.
        const auto data = readSymbolTemplateFile(file);
        // The test for data comes first, so a file that is missing or over the size limit goes to
        // the second list without being examined. Each file lands in exactly one list.
        if (data && SFSymbolImporter::looksLikeSFSymbol(*data))
            parts.first.push_back(file);
        else
            parts.second.push_back(file);
    }
    return parts;
}

void IncomingFileOpener::presentError(const std::string& message, const std::string& reason)
{
    platform::Alert alert;
    alert.messageText = message;
    alert.informativeText = reason;
    alert.buttons = {"OK"};
    // The completion handler is empty because OK is the only button and nothing depends on the
    // answer.
    m_context.alerts.present(alert, m_context.windows.frontmostWidget(), [](platform::AlertResponse) {});
}

std::optional<std::vector<std::pair<std::string, platform::Data>>> IncomingFileOpener::readSVGFiles(
    const std::vector<std::filesystem::path>& files)
{
    std::vector<std::pair<std::string, platform::Data>> contents;
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        std::string bytes;
        if (stream)
            bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        if (!stream.is_open() || (!stream.good() && !stream.eof())) {
            presentError("Couldn\u2019t import \u201c" + file.filename().string() + "\u201d.",
                "The file can\u2019t be read.");
            // One unreadable file gives up the whole list, including contents already read,
            // because the files are imported together. With three files and the second unreadable,
            // the third is not tried and one alert appears.
            return std::nullopt;
        }
        contents.emplace_back(file.filename().string(), platform::dataFromString(bytes));
    }
    return contents;
}

namespace {

// The files' shapes placed as drawn, about the middle of the visible canvas.
std::expected<KQCanvasCore::LayoutItems, MultiWeightImportError> importSVGFilesInView(
    OrvaneViewModel& viewModel, const std::vector<std::pair<std::string, platform::Data>>& contents,
    bool strokeWidthsVaryPerWeight)
{
    // The middle is taken from the visible part of the canvas at the moment of the import, so the
    // artwork lands where the user is looking.
    const auto visible = viewModel.engine()->visibleCanvasRect();
    return shieldedImport(
        [&] {
            return ForeignImport(viewModel).importSVGFiles(contents, PastePlacement::inPlace(),
                strokeWidthsVaryPerWeight, {visible.midX(), visible.midY()});
        },
        &MultiWeightImportError::unreadable);
}

std::string quotedSVGFileNames(const std::vector<std::pair<std::string, platform::Data>>& contents)
{
    std::string joined;
    for (const auto& [name, data] : contents)
        joined += (joined.empty() ? "\u201c" : ", \u201c") + name + "\u201d";
    return joined;
}

// A file's bytes, none when it can't be read.
std::optional<std::string> wholeFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(stream), {});
    if (!stream.is_open() || stream.bad())
        return std::nullopt;
    return bytes;
}

// How many shapes the PDF's first page makes, placed as drawn about the middle of the visible
// canvas: none of a PDF the reader refuses.
std::size_t placePDFInView(OrvaneViewModel& viewModel, const std::string& bytes)
{
    const auto visible = viewModel.engine()->visibleCanvasRect();
    // A reader that throws a standard exception counts as zero shapes, the same as a page with
    // nothing usable. Callers cannot tell the two apart, which is why unreadablePDF names both
    // causes.
    try {
        return ForeignImport(viewModel)
            .makeItemsFromPDF(
                platform::dataFromString(bytes), PastePlacement::inPlace(), {visible.midX(), visible.midY()})
            .size();
    } catch (const std::exception&) {
        return 0;
    }
}

constexpr const char* unreadablePDF
    = "It isn\u2019t a PDF Orvane can read, or nothing on its first page could be made into shapes.";

} // namespace

void IncomingFileOpener::openSVGFilesAsNewDocument(
    const std::vector<std::filesystem::path>& files, bool strokeWidthsVaryPerWeight)
{
    // Reading comes before the new document is made, so an unreadable file costs no document.
    const auto contents = readSVGFiles(files);
    if (!contents)
        return;
    FillingDocument filling(m_context.documents);
    if (!filling.viewModel())
        return;
    const auto made = importSVGFilesInView(*filling.viewModel(), *contents, strokeWidthsVaryPerWeight);
    // Success needs both a result and at least one item; an empty result goes on to the alert at
    // the end.
    if (made && !made->empty()) {
        filling.show();
        return;
    }
    // What failed leaves no window behind, which would look like the import's result.
    if (!made && made.error().kind() != MultiWeightImportError::Kind::unreadable) {
        // The import's own words, with what to do about it where there is something to do.
        presentError(made.error().description(), made.error().recoverySuggestion());
        return;
    }
    // made is tested before error() is used, because calling error() on an expected that holds a
    // value is undefined.
    presentError("Couldn\u2019t import " + quotedSVGFileNames(*contents) + ".",
        made ? "Nothing in it could be made into shapes." : made.error().description());
}

void IncomingFileOpener::openPDFFileAsNewDocument(const std::filesystem::path& file)
{
    const std::string quoted = "\u201c" + file.filename().string() + "\u201d";
    const auto bytes = wholeFile(file);
    if (!bytes) {
        presentError("Couldn\u2019t import " + quoted + ".", "The file can\u2019t be read.");
        return;
    }
    FillingDocument filling(m_context.documents);
    // This reference points into filling, so it is valid only while filling is in scope.
    const auto& viewModel = filling.viewModel();
    if (!viewModel)
        return;
    if (placePDFInView(*viewModel, *bytes) > 0) {
        filling.show();
        return;
    }
    // No window is left behind, which would look like the import's result.
    presentError("Couldn\u2019t import " + quoted + ".", unreadablePDF);
}

void IncomingFileOpener::placePDFFileInFrontmostDocument(const std::filesystem::path& file)
{
    const std::string quoted = "\u201c" + file.filename().string() + "\u201d";
    const auto bytes = wholeFile(file);
    if (!bytes) {
        presentError("Couldn\u2019t place " + quoted + ".", "The file can\u2019t be read.");
        return;
    }
    // Looked up after the file was read, so when the file is unreadable and no document is open,
    // the unreadable file is what gets reported.
    auto viewModel = frontmostViewModel();
    if (!viewModel) {
        presentError("There\u2019s no open document to place into.", "");
        return;
    }
    if (placePDFInView(*viewModel, *bytes) == 0)
        presentError("Couldn\u2019t place " + quoted + ".", unreadablePDF);
}

void IncomingFileOpener::placeImageFile(const std::filesystem::path& file, bool placing)
{
    const std::string quoted = "\u201c" + file.filename().string() + "\u201d";
    const std::string failed = (placing ? "Couldn\u2019t place " : "Couldn\u2019t import ") + quoted + ".";
    const auto read = wholeFile(file);
    if (!read) {
        presentError(failed, "The file can\u2019t be read.");
        return;
    }
    const std::string& bytes = *read;
    // Shared by both routes, which differ only in the view model they pass. It returns true when
    // at least one item was placed. The image is named after the file without its extension, so
    // photo.png becomes photo.
    const auto place = [&](OrvaneViewModel& viewModel) {
        const auto visible = viewModel.engine()->visibleCanvasRect();
        return !ClipboardCommands(viewModel)
                    .placeImage(platform::dataFromString(bytes), file.stem().string(),
                        PastePlacement::viewportCentered(), {visible.midX(), visible.midY()})
                    .empty();
    };
    const std::string unreadable = "Its picture couldn\u2019t be read.";
    if (placing) {
        auto viewModel = frontmostViewModel();
        if (!viewModel)
            presentError("There\u2019s no open document to place into.", "");
        else if (!place(*viewModel))
            presentError(failed, unreadable);
        return;
    }
    // Made after the placing branch has returned, so placing into the front document does not
    // create a new one.
    FillingDocument filling(m_context.documents);
    if (!filling.viewModel())
        return;
    if (place(*filling.viewModel())) {
        filling.show();
        return;
    }
    // No window is left behind, which would look like the import's result.
    presentError(failed, unreadable);
}

void IncomingFileOpener::placeSVGFilesInFrontmostDocument(
    const std::vector<std::filesystem::path>& files, bool strokeWidthsVaryPerWeight)
{
    const auto contents = readSVGFiles(files);
    if (!contents)
        return;
    auto viewModel = frontmostViewModel();
    if (!viewModel) {
        presentError("There\u2019s no open document to place into.", "");
        return;
    }
    const auto made = importSVGFilesInView(*viewModel, *contents, strokeWidthsVaryPerWeight);
    // The order of the branches matters: error() is reached only without a value, and
    // made->empty() only with one. When items were placed, no branch applies and the method ends
    // without an alert.
    if (!made && made.error().kind() != MultiWeightImportError::Kind::unreadable)
        presentError(made.error().description(), made.error().recoverySuggestion());
    else if (!made)
        presentError(
            "Couldn\u2019t place " + quotedSVGFileNames(*contents) + ".", made.error().description());
    else if (made->empty())
        presentError("Couldn\u2019t place " + quotedSVGFileNames(*contents) + ".",
            "Nothing in it could be made into shapes.");
}

} // namespace OrvaneAppKitWidgets
