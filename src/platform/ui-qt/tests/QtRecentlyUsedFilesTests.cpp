#include "support/TemporaryDirectory.h"

#include "platform/ui-qt/QtRecentlyUsedFiles.h"

#include <QFile>
#include <QLockFile>
#include <QXmlStreamReader>
#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace platform {
namespace {

struct RecentEntry {
    std::string visited;
    std::map<std::string, int> uses;
};

// The list as the desktop reads it: each bookmark's address, visit time and uses by program.
std::map<std::string, RecentEntry> recentEntries(const std::filesystem::path& list)
{
    QFile file(QString::fromStdString(list.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    std::map<std::string, RecentEntry> entries;
    std::string current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("bookmark")) {
            current = reader.attributes().value("href").toString().toStdString();
            entries[current].visited = reader.attributes().value("visited").toString().toStdString();
        } else if (reader.name() == QLatin1String("application")
            && reader.namespaceUri()
                == QLatin1String("http://www.freedesktop.org/standards/desktop-bookmarks")) {
            entries[current].uses[reader.attributes().value("name").toString().toStdString()]
                = reader.attributes().value("count").toInt();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return entries;
}

TEST(QtRecentlyUsedFiles, FilesAreAddedAndCountedBesideOtherProgramsEntries)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto list = folder / "data" / "recently-used.xbel";
    const QtRecentlyUsedFiles::Application orvane {"Orvane", "orvane %u"};
    const auto first = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    ASSERT_TRUE(
        QtRecentlyUsedFiles::add(list, "/d/Star Icon.orv", "application/x-orvane-document", orvane, first));
    auto entries = recentEntries(list);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, "file:///d/Star%20Icon.orv");
    EXPECT_EQ(entries.begin()->second.uses, (std::map<std::string, int> {{"Orvane", 1}}));

    // Another program's list: its entries stay; ours is counted again and visited later.
    std::ofstream(list) << R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks" xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file:///d/notes.txt" added="2025-01-01T00:00:00Z" modified="2025-01-01T00:00:00Z" visited="2025-01-01T00:00:00Z">
    <info><metadata owner="http://freedesktop.org"><mime:mime-type type="text/plain"/>
      <bookmark:applications><bookmark:application name="Text Editor" exec="&apos;gedit %u&apos;" modified="2025-01-01T00:00:00Z" count="4"/></bookmark:applications>
    </metadata></info>
  </bookmark>
  <bookmark href="file:///d/Star%20Icon.orv" added="2025-06-01T00:00:00Z" modified="2025-06-01T00:00:00Z" visited="2025-06-01T00:00:00Z">
    <info><metadata owner="http://freedesktop.org"><mime:mime-type type="application/x-orvane-document"/>
      <bookmark:applications><bookmark:application name="Orvane" exec="&apos;orvane %u&apos;" modified="2025-06-01T00:00:00Z" count="2"/></bookmark:applications>
    </metadata></info>
  </bookmark>
</xbel>
)";
    ASSERT_TRUE(
        QtRecentlyUsedFiles::add(list, "/d/Star Icon.orv", "application/x-orvane-document", orvane, first));
    entries = recentEntries(list);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries["file:///d/notes.txt"].uses, (std::map<std::string, int> {{"Text Editor", 4}}));
    EXPECT_EQ(entries["file:///d/Star%20Icon.orv"].uses, (std::map<std::string, int> {{"Orvane", 3}}));
    EXPECT_EQ(entries["file:///d/Star%20Icon.orv"].visited, "2026-01-02T03:04:05.000Z");

    // A list that is not XBEL is not ours to rewrite.
    std::ofstream(list) << "<html><body>not a bookmark list";
    EXPECT_FALSE(
        QtRecentlyUsedFiles::add(list, "/d/Other.orv", "application/x-orvane-document", orvane, first));
    std::ifstream kept(list);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "<html><body>not a bookmark list");
}

// The list's lock, held as another program holds it while it reads, changes and writes the list.
class OtherWriter {
public:
    explicit OtherWriter(const std::filesystem::path& list)
        : m_lock(QString::fromStdString(list.string()) + ".lock")
    {
        EXPECT_TRUE(m_lock.tryLock(0));
    }
    void release() { m_lock.unlock(); }

private:
    QLockFile m_lock;
};

// Two programs adding at once keep each other's entries: an add waits for another writer's lock
// and reads the list only once it has it; one held for longer than an add waits leaves the list
// alone.
TEST(QtRecentlyUsedFiles, AddsTakeTheListsLockAndLoseNoOtherWritersEntries)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto list = folder / "recently-used.xbel";
    const QtRecentlyUsedFiles::Application orvane {"Orvane", "orvane %u"};
    const QtRecentlyUsedFiles::Application other {"Other", "other %u"};
    ASSERT_TRUE(QtRecentlyUsedFiles::add(list, "/d/First.orv", "application/x-orvane-document", orvane));

    // The other program has read the list and is about to write it with its entry added.
    OtherWriter writer(list);
    const auto before = folder / "before.xbel";
    std::filesystem::copy_file(list, before);
    auto adding = std::async(std::launch::async, [&] {
        return QtRecentlyUsedFiles::add(list, "/d/Ours.orv", "application/x-orvane-document", orvane);
    });
    // Long enough for an add that does not wait to have written; shorter than an add waits.
    adding.wait_for(std::chrono::milliseconds(QtRecentlyUsedFiles::lockWaitMilliseconds / 3));
    ASSERT_TRUE(QtRecentlyUsedFiles::add(before, "/d/Theirs.txt", "text/plain", other));
    std::filesystem::rename(before, list);
    writer.release();
    EXPECT_TRUE(adding.get());
    const auto entries = recentEntries(list);
    EXPECT_TRUE(entries.contains("file:///d/First.orv"));
    EXPECT_TRUE(entries.contains("file:///d/Theirs.txt"));
    EXPECT_TRUE(entries.contains("file:///d/Ours.orv"));

    // Two writers adding many entries at once lose none of them.
    std::vector<std::future<int>> writers;
    for (int index = 0; index < 2; ++index)
        writers.push_back(std::async(std::launch::async, [&, index] {
            int added = 0;
            for (int file = 0; file < 25; ++file)
                added += QtRecentlyUsedFiles::add(list,
                    "/w" + std::to_string(index) + "/" + std::to_string(file) + ".orv",
                    "application/x-orvane-document", orvane);
            return added;
        }));
    for (auto& each : writers)
        EXPECT_EQ(each.get(), 25);
    EXPECT_EQ(recentEntries(list).size(), 3u + 50u);

    // A lock held longer: the add gives up and the list stays as it was.
    OtherWriter holding(list);
    const auto kept = recentEntries(list);
    EXPECT_FALSE(QtRecentlyUsedFiles::add(list, "/d/Late.orv", "application/x-orvane-document", orvane));
    EXPECT_EQ(recentEntries(list).size(), kept.size());
}

// A list that is a link (into a synced folder, say) stays a link: the entry is written where it
// points, through a chain of links, and into a file the link names that is not there yet.
TEST(QtRecentlyUsedFiles, AListThatIsALinkIsWrittenWhereItPoints)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const QtRecentlyUsedFiles::Application orvane {"Orvane", "orvane %u"};
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directories(folder / "synced");
    struct Case {
        const char* what;
        bool targetExists;
        bool chained;
    };
    const Case cases[] = {{"to a list", true, false}, {"to a list not made yet", false, false},
        {"through another link", true, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const auto list = folder / "data" / "recently-used.xbel";
        const auto target = folder / "synced" / "recent.xbel";
        std::filesystem::remove(list);
        std::filesystem::remove(target);
        std::filesystem::remove(folder / "data" / "middle.xbel");
        if (test.targetExists) {
            ASSERT_TRUE(
                QtRecentlyUsedFiles::add(target, "/d/Before.orv", "application/x-orvane-document", orvane));
        }
        if (test.chained) {
            std::filesystem::create_symlink("../synced/recent.xbel", folder / "data" / "middle.xbel");
            std::filesystem::create_symlink("middle.xbel", list);
        } else {
            std::filesystem::create_symlink("../synced/recent.xbel", list);
        }
        ASSERT_TRUE(QtRecentlyUsedFiles::add(list, "/d/Linked.orv", "application/x-orvane-document", orvane));
        EXPECT_TRUE(std::filesystem::is_symlink(list));
        const auto entries = recentEntries(target);
        EXPECT_TRUE(entries.contains("file:///d/Linked.orv"));
        EXPECT_EQ(entries.contains("file:///d/Before.orv"), test.targetExists);
    }
}

} // namespace
} // namespace platform
