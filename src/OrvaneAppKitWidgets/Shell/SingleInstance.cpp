#include "OrvaneAppKitWidgets/Shell/SingleInstance.h"

#include "platform/foundation/BaseDirectories.h"
#include "platform/foundation/Log.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>
#include <cerrno>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace OrvaneAppKitWidgets {

namespace {

const platform::Log singleInstanceLog("SingleInstance");

// A hand-over is the greeting and each path, every one ended by a NUL (which no path holds), and
// one empty entry at the end; the editor answers "ok" once it has taken the files.
constexpr char singleInstanceGreeting[] = "orvane-open";
constexpr qsizetype largestHandOver = qsizetype(1) << 20;
// Any process of the user can connect; a hand-over is a few paths sent at once. Connections that
// never finish would otherwise each hold up to a mebibyte for as long as they stay open, so only a
// few are taken at a time, all of them together hold a bounded amount, and each gets a few seconds.
constexpr int mostPendingHandOvers = 8;
constexpr qsizetype largestPendingBytes = qsizetype(4) << 20;
constexpr int handOverMilliseconds = 5000;

std::optional<std::vector<std::filesystem::path>> parsedHandOver(const QByteArray& bytes)
{
    const QList<QByteArray> entries = bytes.split('\0');
    // A complete message splits into the greeting, the paths, an empty entry for the end and one
    // after the last NUL.
    if (entries.size() < 3 || entries.front() != singleInstanceGreeting || !entries.back().isEmpty()
        || !entries[entries.size() - 2].isEmpty())
        return std::nullopt;
    std::vector<std::filesystem::path> files;
    for (qsizetype index = 1; index + 2 < entries.size(); ++index) {
        if (entries[index].isEmpty())
            return std::nullopt;
        files.emplace_back(entries[index].toStdString());
    }
    return files;
}

} // namespace

std::optional<std::filesystem::path> SingleInstance::socketPath()
{
    const auto runtime = platform::BaseDirectories::runtimeDir();
    if (!runtime)
        return std::nullopt;
    return *runtime / "orvane.socket";
}

bool SingleInstance::handOver(
    const std::filesystem::path& socket, const std::vector<std::filesystem::path>& files)
{
    QLocalSocket connection;
    connection.connectToServer(QString::fromStdString(socket.string()));
    if (!connection.waitForConnected(1000))
        return false;
    QByteArray message(singleInstanceGreeting);
    message.append('\0');
    for (const auto& file : files) {
        message.append(QByteArray::fromStdString(file.string()));
        message.append('\0');
    }
    message.append('\0');
    connection.write(message);
    if (!connection.waitForBytesWritten(3000))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && connection.waitForReadyRead(5000))
        answer += connection.readAll();
    return answer.startsWith("ok");
}

SingleInstance::HandOverResult SingleInstance::handOverPatiently(const std::filesystem::path& socket,
    const std::vector<std::filesystem::path>& files, std::chrono::milliseconds patience)
{
    const auto end = std::chrono::steady_clock::now() + patience;
    while (true) {
        if (handOver(socket, files))
            return HandOverResult::taken;
        if (!editorListens(socket))
            return HandOverResult::noEditor;
        if (std::chrono::steady_clock::now() >= end)
            return HandOverResult::notTaken;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

bool SingleInstance::editorListens(const std::filesystem::path& socket)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string name = socket.string();
    if (name.size() >= sizeof address.sun_path)
        return false;
    name.copy(address.sun_path, sizeof address.sun_path - 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return true;
    // A listener whose queue is full answers EAGAIN, which is no sign that it has gone; only a
    // refusal (or a missing file) is.
    const bool refused
        = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        && (errno == ECONNREFUSED || errno == ENOENT);
    ::close(descriptor);
    return !refused;
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    // The connections go with the server, while the counts their handlers update still exist.
    m_server.reset();
}

bool SingleInstance::listen(const std::filesystem::path& socket, Receiver receiver)
{
    m_receiver = std::move(receiver);
    m_server = std::make_unique<QLocalServer>();
    // Only this user may hand files over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(socket.string());
    // Taking over a socket a live editor listens on would leave two editors, each opening files
    // the other may have open. The check comes first: with access options the server binds
    // elsewhere and renames its socket over whatever file is there.
    if (editorListens(socket)) {
        singleInstanceLog.error("cannot listen on {}: another editor listens there", socket.string());
        m_server.reset();
        return false;
    }
    if (!m_server->listen(name)) {
        // No one listens on it, so it is what an editor that ended without closing it left.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            singleInstanceLog.error(
                "cannot listen on {}: {}", socket.string(), m_server->errorString().toStdString());
            m_server.reset();
            return false;
        }
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = m_server->nextPendingConnection()) {
            if (m_pendingHandOvers >= mostPendingHandOvers) {
                singleInstanceLog.error("refused a hand-over: {} are still unfinished", m_pendingHandOvers);
                connection->abort();
                connection->deleteLater();
                continue;
            }
            ++m_pendingHandOvers;
            // Ends the connection's share of the pending hand-overs, once.
            const auto settle = [this, connection] {
                if (connection->property("orvaneSettled").toBool())
                    return;
                connection->setProperty("orvaneSettled", true);
                --m_pendingHandOvers;
                m_pendingBytes -= connection->property("orvaneReceived").toByteArray().size();
                connection->setProperty("orvaneReceived", QByteArray());
            };
            connect(connection, &QLocalSocket::disconnected, connection, [connection, settle] {
                settle();
                connection->deleteLater();
            });
            QTimer::singleShot(handOverMilliseconds, connection, [connection, settle] {
                if (connection->property("orvaneSettled").toBool())
                    return;
                settle();
                connection->abort();
            });
            connect(connection, &QLocalSocket::readyRead, this, [this, connection, settle] {
                if (connection->property("orvaneSettled").toBool()) {
                    connection->readAll();
                    return;
                }
                // A message may come in pieces; what came so far waits on the connection.
                const QByteArray kept = connection->property("orvaneReceived").toByteArray();
                const QByteArray chunk = connection->read(largestHandOver + 1 - kept.size());
                if (kept.size() + chunk.size() > largestHandOver
                    || m_pendingBytes + chunk.size() > largestPendingBytes) {
                    settle();
                    connection->abort();
                    return;
                }
                const QByteArray received = kept + chunk;
                m_pendingBytes += chunk.size();
                const auto files = parsedHandOver(received);
                if (!files) {
                    connection->setProperty("orvaneReceived", received);
                    return;
                }
                connection->setProperty("orvaneReceived", received);
                settle();
                connection->write("ok\n");
                connection->flush();
                connection->disconnectFromServer();
                if (m_receiver)
                    m_receiver(*files);
            });
        }
    });
    return true;
}

} // namespace OrvaneAppKitWidgets
