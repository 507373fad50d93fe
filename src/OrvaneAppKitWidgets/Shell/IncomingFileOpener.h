// What the editor makes of files it is handed, each read by what it holds: documents opened (or
// brought forward when open), symbol templates each imported as a document, SVG drawings as one
// new document or placed into the front one, PDFs and pictures; each failure is shown in an alert
// of its own, on the front document window.
#pragma once

#include "OrvaneAppKit/Document/OrvaneDocumentController.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Data.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class AlertPresenter;
} // namespace platform

namespace OrvaneAppKit {
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ApplicationWindows;

class IncomingFileOpener final {
public:
    // Which reader a menu item asks for, where the file's content leaves it a choice: an SVG
    // drawing is read as plain artwork or as a symbol template.
    enum class Reader { plainSVG, symbolTemplate };

    // Where the files go and how failures are shown; `newDocument` makes a new untitled document
    // with its window, and `placeTemplateFile` places a symbol template into the front document.
    struct Context {
        OrvaneDocumentController& documents;
        const ApplicationWindows& windows;
        platform::AlertPresenter& alerts;
        std::function<void()> newDocument;
        std::function<void(const std::filesystem::path&)> placeTemplateFile;
    };

    explicit IncomingFileOpener(Context context);

    // Files handed over by the command line or the file manager; failures are shown, one alert
    // per file, and change nothing else.
    void openFiles(const std::vector<std::filesystem::path>& files);
    // Files another `orvane` handed over: opened as openFiles does (none makes a new document),
    // and the window of the last one brought forward.
    void openHandedOver(const std::vector<std::filesystem::path>& files);
    // The files chosen in an Import or Place panel, each read by what it holds: PDFs as PDFs,
    // documents opened in their windows, the rest by the reader asked for; placed into the
    // frontmost document or made into new ones.
    void importFiles(const std::vector<std::filesystem::path>& files, Reader reader, bool placing,
        bool strokeWidthsVaryPerWeight = true);
    // The symbol template as a new document named after the file; a failure is shown and leaves
    // no document.
    void importSymbolTemplateFile(const std::filesystem::path& path);
    // The files that hold symbol templates, and the others, each in the given order. A file that
    // cannot be read or is not UTF-8 text is among the others.
    static std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>>
    partitionSymbolTemplates(const std::vector<std::filesystem::path>& files);
    // An alert with one OK button, on the frontmost document window when there is one.
    void presentError(const std::string& message, const std::string& detail);

private:
    // The artwork of the PDF's first page placed into the frontmost document; reported when there
    // is none or nothing could be made.
    void placePDFFileInFrontmostDocument(const std::filesystem::path& file);
    // The picture as an image object placed into the frontmost document or, not placing, into a new
    // one; a picture that cannot be read is reported and leaves no document.
    void placeImageFile(const std::filesystem::path& file, bool placing);
    // The files as the weight masters of one new document; a file that cannot be read or
    // imported is reported, and the new document closed again.
    void openSVGFilesAsNewDocument(
        const std::vector<std::filesystem::path>& files, bool strokeWidthsVaryPerWeight = true);
    // The artwork of the PDF's first page as a new document, as a paste of it makes it; a file
    // that cannot be read or holds nothing to import is reported, and the new document closed.
    void openPDFFileAsNewDocument(const std::filesystem::path& file);
    // The files placed into the frontmost document as one import; reported when there is none.
    void placeSVGFilesInFrontmostDocument(
        const std::vector<std::filesystem::path>& files, bool strokeWidthsVaryPerWeight);
    // The files' names and contents; none, after an alert, when one cannot be read.
    std::optional<std::vector<std::pair<std::string, platform::Data>>> readSVGFiles(
        const std::vector<std::filesystem::path>& files);
    // The view model of the front document window, none without one.
    std::shared_ptr<OrvaneViewModel> frontmostViewModel() const;

    Context m_context;
};

} // namespace OrvaneAppKitWidgets
