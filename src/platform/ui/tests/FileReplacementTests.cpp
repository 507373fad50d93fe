#include "support/TemporaryDirectory.h"

#include "platform/ui/DocumentContainer.h"
#include "platform/ui/FileReplacement.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

FileWrapper packageWith(std::string_view text)
{
    FileWrapper package = FileWrapper::directory();
    // Large enough that the half-written step leaves a visibly truncated temporary.
    std::string data(200'000, 'x');
    data.replace(0, text.size(), text);
    package.setChild("data.json", FileWrapper::regularFile(dataFromString(data)));
    return package;
}

// Saves the new package in a child process that is killed at the given step, and answers what
// the parent then finds on disk.
FileWrapper saveKilledAt(const std::filesystem::path& path, FileReplacement::Step step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        FileReplacement::setStepObserverForTesting([step](FileReplacement::Step reached) {
            if (reached == step)
                ::raise(SIGKILL);
        });
        try {
            DocumentContainer::write(packageWith("new"), path, DocumentContainer::Format::singleFile);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return DocumentContainer::read(path).package;
}

TEST(FileReplacement, AKilledSaveLeavesTheOldOrTheNewDocumentWhole)
{
    using Step = FileReplacement::Step;
    const std::vector<std::pair<Step, const char*>> cases {
        {Step::createdTemporary, "old"},
        {Step::wroteHalf, "old"},
        {Step::wroteAll, "old"},
        {Step::flushedTemporary, "old"},
        {Step::renamed, "new"},
        {Step::flushedFolder, "new"},
    };
    for (const auto& [step, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(step));
        OrvaneTestSupport::TemporaryDirectory folder;
        const auto path = folder / "Doc.orv";
        DocumentContainer::write(packageWith("old"), path, DocumentContainer::Format::singleFile);
        EXPECT_EQ(saveKilledAt(path, step), packageWith(expected));

        // A later save succeeds beside whatever temporary the killed one left.
        DocumentContainer::write(packageWith("later"), path, DocumentContainer::Format::singleFile);
        EXPECT_EQ(DocumentContainer::read(path).package, packageWith("later"));
    }
}

TEST(FileReplacement, TemporaryIsAHiddenSiblingNamedForTheProcess)
{
    const auto name = FileReplacement::temporarySibling("/docs/Doc.orv", 7);
    EXPECT_EQ(name, std::filesystem::path("/docs/.Doc.orv.orvane-save-" + std::to_string(::getpid()) + "-7"));
}

} // namespace
} // namespace platform
