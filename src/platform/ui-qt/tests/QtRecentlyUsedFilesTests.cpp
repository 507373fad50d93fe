#include "support/TemporaryDirectory.h"

#include "platform/ui-qt/QtRecentlyUsedFiles.h"

#include <QFile>
#include <QXmlStreamReader>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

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

} // namespace
} // namespace platform
