/*
 * Listens on a loopback port and answers each connection's single request with what the handler
 * returns. acceptLoop starts a thread running `serve` for each connection it takes; `serve` reads
 * the head, records the request, calls the handler, waits if the response is held, and then sends
 * the answer or leaves the connection to `misbehave`. m_mutex guards the recorded requests, the
 * counters, the release generation and the list of threads. m_stopping is looked at in the polling
 * loops, so that the destructor can join every thread.
 */
#include "support/LoopbackHTTPServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace OrvaneTestSupport {

namespace {

constexpr int loopbackMaximumConnections = 32;
// Checked before each read, so a head can end up to one buffer of 4096 bytes above it.
constexpr std::size_t loopbackMaximumHead = 64 * 1024;
// Applies to each wait for more bytes, not to the head as a whole.
constexpr int loopbackReadTimeoutMilliseconds = 5000;
// A held answer that nobody releases is sent after this time.
constexpr auto loopbackLongestHold = std::chrono::seconds(30);

std::string loopbackLower(std::string text)
{
    // std::tolower is undefined for negative values, which a plain char can have, hence the cast
    // to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string loopbackReason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 304:
        return "Not Modified";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Repeats because send may take only part of the bytes. A client that has gone ends the loop
// quietly, and MSG_NOSIGNAL keeps that from raising SIGPIPE, which would end the test program.
void loopbackSendAll(int connection, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

// The status line and the response's own headers, without the blank line that ends them.
std::string loopbackHead(const LoopbackResponse& response)
{
    // The length is left to the caller, since some misbehaviours omit it or declare another than
    // they send.
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + loopbackReason(response.status)
        + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    return head;
}

// FNV-1a of the contents: enough to tell versions of a fixture apart.
std::string loopbackETag(const std::string& contents)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : contents) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    std::ostringstream text;
    // The quotes belong to an entity tag in HTTP, so this string can be compared directly with
    // what a client sends back.
    text << '"' << std::hex << hash << '"';
    return text.str();
}

} // namespace

std::string LoopbackRequest::header(const std::string& lowerCaseName) const
{
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string {} : found->second;
}

LoopbackResponse LoopbackResponse::text(int status, std::string body, std::string contentType)
{
    LoopbackResponse response;
    response.status = status;
    response.headers.emplace_back("Content-Type", std::move(contentType));
    response.body = std::move(body);
    return response;
}

LoopbackHTTPServer::LoopbackHTTPServer(Handler handler)
    : m_handler(std::move(handler))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("loopback server: no socket");
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, which getsockname reads back below; servers running
    // side by side do not collide.
    address.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 64) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, as the thread uses the listener and the wake pipe at once.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackHTTPServer::~LoopbackHTTPServer()
{
    // Set before anything is woken, so that a thread roused by the new generation or by the pipe
    // already sees it.
    m_stopping = true;
    {
        std::lock_guard lock(m_mutex);
        ++m_releaseGeneration;
    }
    m_released.notify_all();
    const char byte = 0;
    // The byte ends the acceptor's poll at once. If the write failed, the poll's own timeout of
    // one second would still let the loop see m_stopping.
    [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
    // Joined before the connections, because only the acceptor adds to m_connections.
    m_acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_mutex);
        // Taken out under the lock but joined without it: `serve` locks m_mutex at its end, so
        // joining while holding it would deadlock.
        connections.swap(m_connections);
    }
    for (auto& connection : connections)
        connection.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

std::string LoopbackHTTPServer::baseURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::vector<LoopbackRequest> LoopbackHTTPServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Compares the path as sent, still percent-encoded and without its query: "/search?query=a" counts
// for "/search".
int LoopbackHTTPServer::count(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(),
        [&](const LoopbackRequest& request) { return request.path == path; }));
}

int LoopbackHTTPServer::held() const
{
    std::lock_guard lock(m_mutex);
    return m_held;
}

// Frees the answers held at this moment. One held later notes the new generation and waits for the
// next call.
void LoopbackHTTPServer::releaseHeld()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_releaseGeneration;
    }
    m_released.notify_all();
}

void LoopbackHTTPServer::acceptLoop()
{
    while (!m_stopping) {
        pollfd watched[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(watched, 2, 1000) <= 0 || m_stopping)
            continue;
        if (!(watched[0].revents & POLLIN))
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::lock_guard lock(m_mutex);
        // Past the limit the connection is closed without an answer, and its request is not
        // recorded.
        if (m_open >= loopbackMaximumConnections) {
            ::close(connection);
            continue;
        }
        ++m_open;
        // Finished threads stay in the list until the destructor joins them; m_open alone tells
        // how many are still running.
        m_connections.emplace_back([this, connection] { serve(connection); });
    }
}

// Serves one request and closes the connection. If the blank line that ends the head never
// arrives, because of a timeout, a hang-up, the size limit or the server stopping, nothing is
// recorded or answered.
void LoopbackHTTPServer::serve(int connection)
{
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < loopbackMaximumHead && !m_stopping) {
        pollfd watched {connection, POLLIN, 0};
        if (::poll(&watched, 1, loopbackReadTimeoutMilliseconds) <= 0)
            break;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const auto end = head.find("\r\n\r\n");
    if (end != std::string::npos) {
        LoopbackRequest request;
        std::istringstream lines(head.substr(0, end));
        std::string line;
        std::getline(lines, line);
        std::istringstream first(line);
        std::string target;
        // From "GET /a?b=1 HTTP/1.1" this takes "GET" and "/a?b=1"; the version is ignored. The
        // target is then split into "/a" and "b=1".
        first >> request.method >> target;
        const auto question = target.find('?');
        request.path = target.substr(0, question);
        if (question != std::string::npos)
            request.query = target.substr(question + 1);
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const auto colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            std::string value = line.substr(colon + 1);
            // For a value of spaces alone the search gives npos, and the erase then empties it.
            value.erase(0, value.find_first_not_of(' '));
            // Stored in lower case, as LoopbackRequest::header expects. A repeated header keeps
            // its last value.
            request.headers[loopbackLower(line.substr(0, colon))] = value;
        }
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the handler runs, so requests() and count() already show a request
            // whose answer is still held.
            m_requests.push_back(request);
        }
        LoopbackResponse response;
        // An exception that left the thread's function would terminate the whole program; here the
        // client gets its text with status 500.
        try {
            response = m_handler(request);
        } catch (const std::exception& error) {
            response = LoopbackResponse::text(500, error.what());
        }
        if (response.hold) {
            std::unique_lock lock(m_mutex);
            ++m_held;
            // Noted under the same lock that releaseHeld takes, so no release can slip in between
            // this and the wait.
            const std::uint64_t generation = m_releaseGeneration;
            m_released.wait_for(lock, loopbackLongestHold, [&] { return m_releaseGeneration != generation; });
            --m_held;
        }
        if (response.misbehaviour != LoopbackMisbehaviour::none) {
            misbehave(connection, response);
        } else {
            std::string answer = loopbackHead(response);
            // A 304 goes out without length or body. A HEAD request gets the length the body would
            // have, but not the body.
            if (response.status != 304)
                answer += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
            answer += "\r\n";
            if (response.status != 304 && request.method != "HEAD")
                answer += response.body;
            loopbackSendAll(connection, answer);
        }
    }
    // Close gracefully: end the answer with a FIN, then read whatever the client still sends until
    // it hangs up. Closing with unread bytes (a next request the client wrote on the connection
    // before it read "Connection: close") resets it instead, which throws away an answer the client
    // has not read yet, and the client then sends its request once more.
    ::shutdown(connection, SHUT_WR);
    const auto lingerEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!m_stopping && std::chrono::steady_clock::now() < lingerEnd) {
        pollfd watched {connection, POLLIN, 0};
        // The short wait lets the loop notice m_stopping soon.
        if (::poll(&watched, 1, 20) < 0)
            break;
        if (!(watched.revents & (POLLIN | POLLERR | POLLHUP)))
            continue;
        if (::recv(connection, buffer, sizeof buffer, 0) <= 0)
            break;
    }
    ::close(connection);
    std::lock_guard lock(m_mutex);
    --m_open;
}

// Sends all bytes, or returns false once the server stops or the client has gone. It polls in
// steps of 100 ms and never blocks in send, so a client that stops reading cannot hold up the
// destructor.
bool LoopbackHTTPServer::sendWhileWanted(int connection, const char* bytes, std::size_t size)
{
    std::size_t sent = 0;
    while (sent < size) {
        if (m_stopping)
            return false;
        pollfd watched {connection, POLLOUT, 0};
        if (::poll(&watched, 1, 100) < 0 || (watched.revents & (POLLERR | POLLHUP)))
            return false;
        if (!(watched.revents & POLLOUT))
            continue;
        const ssize_t n = ::send(connection, bytes + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void LoopbackHTTPServer::misbehave(int connection, const LoopbackResponse& response)
{
    // At least one byte, since the chunk loop below would never end with an empty body.
    const std::string body = response.body.empty() ? std::string(1, ' ') : response.body;
    const auto clientHungUp = [&] {
        pollfd watched {connection, POLLIN, 0};
        char byte;
        // A readable socket on which recv returns 0 means that the client closed its side.
        // MSG_PEEK leaves any real byte in place.
        return ::poll(&watched, 1, 0) > 0
            && ((watched.revents & (POLLERR | POLLHUP)) || ::recv(connection, &byte, 1, MSG_PEEK) <= 0);
    };
    std::string head = loopbackHead(response);
    switch (response.misbehaviour) {
    case LoopbackMisbehaviour::none:
        return;
    case LoopbackMisbehaviour::silence:
        while (!m_stopping && !clientHungUp())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    case LoopbackMisbehaviour::truncated:
        // With a declared length of 100 and a body of 10 bytes, the client still expects 90 bytes
        // when the connection closes.
        head += "Content-Length: " + std::to_string(response.declaredLength) + "\r\n\r\n" + response.body;
        sendWhileWanted(connection, head.data(), head.size());
        return;
    case LoopbackMisbehaviour::drip: {
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        if (!sendWhileWanted(connection, head.data(), head.size()))
            return;
        for (const char byte : body) {
            // The interval passes before every byte, the first included, so 5 bytes at one second
            // each take about 5 seconds. Waiting in steps of 20 ms lets a stop or a hang-up end it
            // early.
            const auto next = std::chrono::steady_clock::now() + response.dripInterval;
            while (std::chrono::steady_clock::now() < next) {
                if (m_stopping || clientHungUp())
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!sendWhileWanted(connection, &byte, 1))
                return;
        }
        return;
    }
    case LoopbackMisbehaviour::endlessBody:
    case LoopbackMisbehaviour::declaredLength: {
        const bool declared = response.misbehaviour == LoopbackMisbehaviour::declaredLength;
        if (declared)
            head += "Content-Length: " + std::to_string(response.declaredLength) + "\r\n";
        head += "\r\n";
        if (!sendWhileWanted(connection, head.data(), head.size()))
            return;
        // Whole copies of the body, so the pattern runs on unbroken from chunk to chunk. A body of
        // 10 bytes makes a chunk of 65540; a declared length of 100000 is then sent as 65540 and
        // 34460 bytes.
        std::string chunk;
        while (chunk.size() < 64 * 1024)
            chunk += body;
        // Without a declared length the count is so large that in practice only a stop or the
        // client's hang-up ends the loop.
        std::uint64_t left = declared ? response.declaredLength : std::numeric_limits<std::uint64_t>::max();
        while (left > 0) {
            const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
            if (!sendWhileWanted(connection, chunk.data(), size))
                return;
            left -= size;
        }
        return;
    }
    }
}

LoopbackResponse LoopbackHTTPServer::file(const std::filesystem::path& root, const LoopbackRequest& request,
    const std::string& contentType, const std::string& cacheControl)
{
    // The fixtures' names need no decoding but for the encoded characters tests send on purpose.
    std::string relative;
    for (std::size_t i = 0; i < request.path.size(); ++i) {
        if (request.path[i] == '%' && i + 2 < request.path.size()) {
            relative.push_back(static_cast<char>(std::stoi(request.path.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            relative.push_back(request.path[i]);
        }
    }
    // relative_path drops the leading slash; joined with an absolute path, `root` would be
    // replaced instead of extended.
    const std::filesystem::path file = root / std::filesystem::path(relative).relative_path();
    const auto normal = file.lexically_normal();
    // Refuses ".." anywhere in the decoded path, even inside a name such as "a..b". Directories
    // get 404 as well.
    if (relative.find("..") != std::string::npos || !std::filesystem::is_regular_file(normal))
        return LoopbackResponse::text(404, "<html><body>Not found</body></html>", "text/html");
    std::ifstream stream(normal, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::string tag = loopbackETag(contents);
    LoopbackResponse response;
    response.headers = {{"ETag", tag}, {"Cache-Control", cacheControl}, {"Content-Type", contentType}};
    // Compares the whole header with the tag, so a list of tags does not match and gets the full
    // body. The headers were set before this, so a 304 carries them too.
    if (request.header("if-none-match") == tag) {
        response.status = 304;
        return response;
    }
    response.body = std::move(contents);
    return response;
}

} // namespace OrvaneTestSupport
