#include "platform/ui-qt/QtRecentlyUsedFiles.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BaseDirectories.h"
#include "platform/foundation/FileError.h"

#include <QFile>
#include <QLockFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdlib>

namespace platform {

namespace {

constexpr auto recentBookmarkNamespace = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr auto recentMimeNamespace = "http://www.freedesktop.org/standards/shared-mime-info";

QString recentTimestamp(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// The count of earlier uses by the application in the bookmark the reader stands on; the reader
// ends past the bookmark.
int recentUsesIn(QXmlStreamReader& reader, const QString& application)
{
    int uses = 0;
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (reader.name() == QLatin1String("application")
                && reader.attributes().value("name") == application)
                uses = reader.attributes().value("count").toInt();
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    return uses;
}

void writeRecentBookmark(QXmlStreamWriter& writer, const QString& href, const QString& added,
    const QString& now, const std::string& mimeType, const QtRecentlyUsedFiles::Application& application,
    int uses)
{
    writer.writeStartElement("bookmark");
    writer.writeAttribute("href", href);
    writer.writeAttribute("added", added);
    writer.writeAttribute("modified", now);
    writer.writeAttribute("visited", now);
    writer.writeStartElement("info");
    writer.writeStartElement("metadata");
    writer.writeAttribute("owner", "http://freedesktop.org");
    writer.writeStartElement(recentMimeNamespace, "mime-type");
    writer.writeAttribute("type", QString::fromStdString(mimeType));
    writer.writeEndElement();
    writer.writeStartElement(recentBookmarkNamespace, "applications");
    writer.writeStartElement(recentBookmarkNamespace, "application");
    writer.writeAttribute("name", QString::fromStdString(application.name));
    writer.writeAttribute("exec", QString::fromStdString("'" + application.exec + "'"));
    writer.writeAttribute("modified", now);
    writer.writeAttribute("count", QString::number(uses));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
}

// The file a list that is a link (into a synced folder, say) stands for, so that it is written
// where the link points rather than replaced by a plain file; the list itself when it is no link.
std::filesystem::path linkedFile(const std::filesystem::path& list)
{
    std::filesystem::path file = list;
    std::error_code code;
    // As many links as the system follows in one path.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(file, code));
         ++hops) {
        const std::filesystem::path target = std::filesystem::read_symlink(file, code);
        if (code)
            break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

} // namespace

std::filesystem::path QtRecentlyUsedFiles::standardList()
{
    return BaseDirectories::dataHome() / "recently-used.xbel";
}

bool QtRecentlyUsedFiles::add(const std::filesystem::path& list, const std::filesystem::path& file,
    const std::string& mimeType, const Application& application, const QDateTime& now)
{
    const QString href
        = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded);
    const QString name = QString::fromStdString(application.name);
    const QString stamp = recentTimestamp(now);
    std::error_code ignored;
    std::filesystem::create_directories(list.parent_path(), ignored);
    // Other writers of the list (KDE's among them) read, change and write it under this lock, so
    // that two programs adding at once do not lose each other's entries. GLib's writers take no
    // lock; against them the atomic replacement at least keeps the list whole.
    QLockFile lock(QString::fromStdString(list.string()) + QStringLiteral(".lock"));
    // A lock is stale only when the program holding it is gone, whatever its age.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(lockWaitMilliseconds))
        return false;
    const std::filesystem::path stored = linkedFile(list);
    QByteArray existing;
    if (QFile read(QString::fromStdString(stored.string())); read.exists()) {
        if (!read.open(QIODevice::ReadOnly))
            return false;
        existing = read.readAll();
    }

    QByteArray output;
    QXmlStreamWriter writer(&output);
    writer.setAutoFormatting(true);
    QString added = stamp;
    int uses = 0;
    if (existing.trimmed().isEmpty()) {
        writer.writeStartDocument();
        writer.writeNamespace(recentBookmarkNamespace, "bookmark");
        writer.writeNamespace(recentMimeNamespace, "mime");
        writer.writeStartElement("xbel");
        writer.writeAttribute("version", "1.0");
    } else {
        // Everything of the list is copied as it was, but for this file's own entry, which is
        // written again at the end with its uses counted.
        QXmlStreamReader reader(existing);
        bool inList = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("xbel"))
                inList = true;
            if (reader.isStartElement() && reader.name() == QLatin1String("bookmark")
                && reader.attributes().value("href") == href) {
                if (const auto first = reader.attributes().value("added"); !first.isEmpty())
                    added = first.toString();
                uses = recentUsesIn(reader, name);
                continue;
            }
            if (reader.isEndElement() && reader.name() == QLatin1String("xbel"))
                break;
            if (reader.isEndDocument())
                break;
            writer.writeCurrentToken(reader);
        }
        if (reader.hasError() || !inList)
            return false;
    }
    writeRecentBookmark(writer, href, added, stamp, mimeType, application, uses + 1);
    writer.writeEndElement();
    writer.writeEndDocument();

    try {
        AtomicFile::write(
            stored, std::string_view(output.constData(), static_cast<std::size_t>(output.size())));
    } catch (const FileError&) {
        return false;
    }
    return true;
}

} // namespace platform
