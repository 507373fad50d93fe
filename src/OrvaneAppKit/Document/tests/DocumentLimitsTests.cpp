// The largest documents the imports and edits can make are saved, through the editor's own save,
// in a form it opens again; one past what a document may hold is refused when it is saved or
// autosaved, with the reason shown, and nothing that could not be opened is written.
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/ImportBudget.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/Document/tests/HostileContentDocuments.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/DocumentFileMessages.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/ui/Alert.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentController.h"

#include <cstdio>
#include <string>

using namespace OrvaneAppKit;

namespace {

class DocumentLimitsTest : public OrvaneAppKitTests::DocumentTestFixture {
protected:
    DocumentLimitsTest()
    {
        controller.setStateFolder(folder / "state");
        controller.setAutosaveWriteRunner([](auto job) { job(); });
    }

    OrvaneDocument& newDocument()
    {
        auto& document = static_cast<OrvaneDocument&>(controller.newDocument());
        document.ensureViewModel();
        return document;
    }

    // Imports the files as File ▸ Import does, in one event turn; `--new-symbol-from-svg` takes the
    // same path.
    void import(OrvaneDocument& document, const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::vector<std::pair<std::string, platform::Data>> data;
        for (const auto& [name, text] : files)
            data.emplace_back(name, platform::dataFromString(text));
        auto& editor = static_cast<ViewModelEditor&>(*document.editor());
        std::optional<std::string> failure;
        queue->async([&] {
            const auto made = ForeignImport(*editor.viewModel())
                                  .importSVGFiles(data, PastePlacement::inPlace(), false, {});
            if (!made)
                failure = made.error().description();
        });
        queue->runUntilIdle();
        ASSERT_FALSE(failure) << *failure;
    }

    bool save(OrvaneDocument& document, const std::filesystem::path& file)
    {
        return controller.saveDocument(document, file, platform::DocumentContainer::Format::singleFile,
            platform::Document::SaveOperation::saveAs);
    }

    std::string lastAlert() const
    {
        return alerts.presented().empty() ? std::string() : alerts.presented().back().messageText;
    }

    // The shapes of the file as the editor opens it, none when it is refused.
    std::optional<std::size_t> shapesWhenOpened(const std::filesystem::path& file)
    {
        platform::HeadlessAlertPresenter otherAlerts;
        platform::DocumentController other([this] { return makeDocument(); }, defaults, otherAlerts, panels);
        auto* opened = other.openDocument(file);
        if (!opened)
            return std::nullopt;
        return static_cast<OrvaneDocument*>(opened)->modelController()->shapes()->count();
    }

    static std::string dataJSON(const std::filesystem::path& file)
    {
        const auto package = platform::DocumentContainer::read(file).package;
        return std::string(platform::stringView(*package.child("data.json")->regularFileContents()));
    }

    class NoSaveLocation : public platform::FilePanelPresenter {
    public:
        void chooseDocumentToOpen(Completion completion) override { completion(std::nullopt); }
        void chooseSaveLocation(const std::string&, const void*, Completion completion) override
        {
            completion(std::nullopt);
        }
    } panels;
    platform::HeadlessAlertPresenter alerts;
    platform::DocumentController controller {[this] { return makeDocument(); }, defaults, alerts, panels};
};

std::string numbered(const char* format, double a, double b, double c, double d, double e, double f)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
    return text;
}

// Curves whose every number uses all its digits: the costliest points to store.
std::string curveSteps(std::size_t count, double x, double y, double spread)
{
    std::string steps;
    for (std::size_t index = 0; index < count; ++index) {
        const double at = x + 0.0123456789 * static_cast<double>(index);
        const double wave = spread * static_cast<double>((index * 7919) % 997) / 997.0;
        steps += numbered(" C%.9f %.9f %.9f %.9f %.9f %.9f", at + 0.00111, y + wave, at + 0.00777, y - wave,
            at + 0.0123456789, y + 0.5 * wave);
    }
    return steps;
}

std::string svgOf(const std::string& body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + body + "</svg>";
}

// The most points one path of an import may have.
constexpr std::size_t longestPathPoints
    = (ImportBudget::maximumStoredBytes - ImportBudget::storedBytesPerObject)
    / ImportBudget::storedBytesPerPoint;

// One open path of `points` points.
std::string longPath(std::size_t points, double spread)
{
    return svgOf("<path fill='none' stroke='#000' d='M0.123456789 50.987654321"
        + curveSteps(points - 1, 0.123456789, 50.987654321, spread) + "'/>");
}

// Three masters of one open path of `points` points.
std::vector<std::pair<std::string, std::string>> longPathMasters(std::size_t points)
{
    return {{"long_wght100.svg", longPath(points, 5)}, {"long_wght400.svg", longPath(points, 10)},
        {"long_wght900.svg", longPath(points, 20)}};
}

// `count` closed shapes of `points` points each, one beside the other.
std::string manyShapes(std::size_t count, std::size_t points, double offset)
{
    std::string body;
    for (std::size_t index = 0; index < count; ++index) {
        const double x = offset + 0.0432109876 * static_cast<double>(index);
        const double y = 0.0345678912 * static_cast<double>(index % 97);
        body += "<path d='M" + numbered("%.9f %.9f", x, y, 0, 0, 0, 0) + curveSteps(points - 1, x, y, 1.25)
            + "Z'/>";
    }
    return svgOf(body);
}

} // namespace

TEST_F(DocumentLimitsTest, TheLargestImportsAreSavedAndOpenAgain)
{
    // Closed, a shape of three points counts four at most.
    const std::size_t mostShapes = ImportBudget::maximumStoredBytes
        / (ImportBudget::storedBytesPerObject + 4 * ImportBudget::storedBytesPerPoint);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::size_t shapes;
    };
    const Case cases[] = {
        {"three masters of one path with the most points", longPathMasters(longestPathPoints), 1},
        {"one path with the most points", {{"long.svg", longPath(longestPathPoints, 5)}}, 1},
        {"the most shapes", {{"many.svg", manyShapes(mostShapes, 3, 0)}}, mostShapes},
    };
    for (const auto& test : cases) {
        auto& document = newDocument();
        import(document, test.files);
        const auto file = folder / (std::string(test.what) + ".orv");
        ASSERT_TRUE(save(document, file)) << test.what << ": " << lastAlert();
        EXPECT_EQ(shapesWhenOpened(file), test.shapes) << test.what;
        controller.closeDocument(document);
    }
    EXPECT_TRUE(alerts.presented().empty());

    // One point more is refused by the import, with the reason.
    auto& document = newDocument();
    auto& editor = static_cast<ViewModelEditor&>(*document.editor());
    const auto refused
        = ForeignImport(*editor.viewModel())
              .importSVGFiles({{"longer.svg", platform::dataFromString(longPath(longestPathPoints + 1, 5))}},
                  PastePlacement::inPlace(), false, {});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().description().find("larger than can be saved"), std::string::npos)
        << refused.error().description();
}

TEST_F(DocumentLimitsTest, AnEditedDocumentTooLargeToIndentIsSavedCompactAndOpensAgain)
{
    // Imports of small shapes whose text, indented, would pass what reading accepts.
    auto& document = newDocument();
    const std::size_t shapesPerImport = 1'800;
    for (int round = 0; round < 3; ++round)
        import(document, {{ "shapes.svg", manyShapes(shapesPerImport, 2, 10.0 * round) }});
    const auto file = folder / "Shapes.orv";
    ASSERT_TRUE(save(document, file)) << lastAlert();
    const auto text = dataJSON(file);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "written compact";
    EXPECT_EQ(shapesWhenOpened(file), 3 * shapesPerImport);

    // A small document keeps the readable, indented form.
    auto& small = newDocument();
    import(small, {{ "one.svg", manyShapes(1, 3, 0) }});
    ASSERT_TRUE(save(small, folder / "Small.orv"));
    EXPECT_NE(dataJSON(folder / "Small.orv").find("\n  \"objects\" : {"), std::string::npos);
}

TEST_F(DocumentLimitsTest, ADocumentPastWhatOpensIsRefusedWhenSavedOrAutosavedAndNothingIsWritten)
{
    auto& document = newDocument();
    const auto file = folder / "Kept.orv";
    import(document, {{ "first.svg", manyShapes(3, 3, 0) }});
    ASSERT_TRUE(save(document, file));
    const auto saved = dataJSON(file);
    // Imports, each within its budget, that together pass what a document may hold.
    for (int round = 0; round < 5; ++round)
        import(document, {{ "shapes.svg", manyShapes(1'800, 2, 10.0 * round) }});

    // Saved over its file, elsewhere, or as a copy: refused with the reason, the old file kept.
    const auto elsewhere = folder / "Elsewhere.orv";
    const std::function<bool()> saves[] = {
        [&] { return save(document, file); },
        [&] { return save(document, elsewhere); },
        [&] { return controller.saveCopy(document, folder / "Copy.orv"); },
    };
    for (const auto& attempt : saves) {
        const auto before = alerts.presented().size();
        EXPECT_FALSE(attempt());
        ASSERT_EQ(alerts.presented().size(), before + 1);
        EXPECT_NE(lastAlert().find("couldn\u2019t be opened again"), std::string::npos) << lastAlert();
        EXPECT_NE(lastAlert().find("more than the 8.0 MB a document may hold"), std::string::npos)
            << lastAlert();
    }
    EXPECT_EQ(dataJSON(file), saved);
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_FALSE(std::filesystem::exists(folder / "Copy.orv"));
    EXPECT_TRUE(document.isDocumentEdited());

    // An untitled one is not autosaved into a file the next start would set aside as unreadable.
    auto& untitled = newDocument();
    for (int round = 0; round < 5; ++round)
        import(untitled, {{ "shapes.svg", manyShapes(1'800, 2, 10.0 * round) }});
    const auto before = alerts.presented().size();
    queue->advance(controller.autosaveDelay());
    EXPECT_TRUE(controller.versionStore().untitledAutosaves().empty());
    ASSERT_GT(alerts.presented().size(), before);
    EXPECT_NE(lastAlert().find("couldn\u2019t be opened again"), std::string::npos) << lastAlert();
    EXPECT_TRUE(controller.reopenUntitledAutosaves().empty());
}

// An edit no import counts (here one made on the model, as typing or a duplicate makes it) can carry
// a document past the content budget that opening keeps to: such a document is refused when saved,
// saved as or autosaved, with the figures, and the file it had is kept as it was.
TEST_F(DocumentLimitsTest, ADocumentPastTheContentBudgetIsNotWrittenWhereItCouldNotBeOpened)
{
    auto& document = newDocument();
    const auto file = folder / "Text.orv";
    ASSERT_TRUE(save(document, file));
    const auto saved = dataJSON(file);
    const auto model = document.modelController();
    const auto layer = model->layers()->all().front();
    model->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setGeometry(OrvaneAppKitTests::HostileContent::longText(10'001));
        shape.setParentLayer(layer);
    });
    const auto elsewhere = folder / "Elsewhere.orv";
    for (const auto& target : {file, elsewhere}) {
        const auto before = alerts.presented().size();
        EXPECT_FALSE(save(document, target));
        ASSERT_EQ(alerts.presented().size(), before + 1);
        EXPECT_NE(lastAlert().find("more than the 10,000 a document may hold"), std::string::npos)
            << lastAlert();
        EXPECT_NE(lastAlert().find("couldn\u2019t be opened again"), std::string::npos) << lastAlert();
    }
    EXPECT_EQ(dataJSON(file), saved);
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_EQ(shapesWhenOpened(file), std::optional<std::size_t>(0));
}

// A file another program wrote more tightly than the editor encodes it ("/" unescaped) can fit
// what reading takes while the editor's own encoding of it does not. Whatever opens saves back
// unchanged: such a file is refused when opened, with figures that tell the two sizes apart, and
// a tight file whose encoding fits opens and saves.
TEST_F(DocumentLimitsTest, WhateverOpensSavesBackUnchanged)
{
    auto& made = newDocument();
    for (int round = 0; round < 3; ++round)
        import(made, {{ "shapes.svg", manyShapes(1'600, 2, 10.0 * round) }});
    const auto source = folder / "Source.orv";
    ASSERT_TRUE(save(made, source)) << lastAlert();
    const auto root = platform::JSONSerialization::parse(dataJSON(source));
    const std::uint64_t limit = platform::DocumentContainerLimits {}.maximumDataBytes;

    // Each shape named with `slashes` "/" more, as the editor writes it and as a tight writer does.
    const auto named = [&](std::size_t slashes, bool tight) {
        auto changed = root;
        std::string name = "Part";
        for (std::size_t index = 0; index < slashes; ++index)
            name += "/Part";
        for (auto& shape : changed["objects"]["ShapeModel"])
            shape["name"] = name;
        return platform::JSONSerialization::serialize(
            changed, {.sortedKeys = true, .withoutEscapingSlashes = tight});
    };
    // Each "/Part" adds six bytes a shape as the editor writes it, with its slash escaped.
    const std::size_t shapes = root["objects"]["ShapeModel"].size();
    const std::size_t slashes = (limit - named(0, false).size()) / (6 * shapes) + 1;
    const std::size_t encodedSize = named(slashes, false).size();
    ASSERT_GT(encodedSize, limit);
    const std::string pastWhenEncoded = named(slashes, true);
    ASSERT_LE(pastWhenEncoded.size(), limit) << "reading takes the tight file";
    // Six bytes a shape fewer: its encoding fits, which saving it back shows.
    const std::string fitsWhenEncoded = named(slashes - 1, true);

    const auto written = [&](const char* name, const std::string& text) {
        auto package = platform::DocumentContainer::read(source).package;
        package.setChild("data.json", platform::FileWrapper::regularFile(platform::dataFromString(text)));
        const auto file = folder / name;
        platform::DocumentContainer::write(package, file, platform::DocumentContainer::Format::singleFile);
        return file;
    };
    struct Case {
        const char* name;
        const std::string& text;
        bool opens;
    };
    const Case cases[] = {{"Fits.orv", fitsWhenEncoded, true}, {"Past.orv", pastWhenEncoded, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto file = written(test.name, test.text);
        platform::HeadlessAlertPresenter otherAlerts;
        platform::DocumentController other([this] { return makeDocument(); }, defaults, otherAlerts, panels);
        auto* opened = other.openDocument(file);
        if (opened) {
            bool saved = false;
            other.saveDocument(*opened, [&](bool succeeded) { saved = succeeded; });
            EXPECT_TRUE(saved) << "opened but not saved back: "
                               << (otherAlerts.presented().empty()
                                          ? ""
                                          : otherAlerts.presented().back().messageText);
        }
        EXPECT_EQ(opened != nullptr, test.opens);
        if (!test.opens) {
            ASSERT_EQ(otherAlerts.presented().size(), 1u);
            const auto& message = otherAlerts.presented().back().messageText;
            const auto [needed, most] = platform::documentSizesApart(encodedSize, limit);
            EXPECT_NE(needed, most);
            EXPECT_NE(message.find("would need " + needed + ", more than the " + most), std::string::npos)
                << message;
        }
    }
}
