// A small HTTP/1.1 server on 127.0.0.1 for the tests of the icon-source programs: a handler answers
// each GET, every request is recorded, and an answer can be held back until the test releases it
// (to cancel a transfer mid-way), or sent the way a broken or hostile server sends it (dripping,
// endless, longer than the client will take, or never). Bounded: at most 32 connections at once,
// request heads up to 64 KiB, 5 s to send one, and held answers wait at most 30 s. Connections
// close after each answer; a misbehaving one when the client hangs up or the server stops.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace OrvaneTestSupport {

struct LoopbackRequest {
    std::string method;
    // The path as sent, still percent-encoded, and the query without its "?".
    std::string path;
    std::string query;
    // Names in lower case.
    std::map<std::string, std::string> headers;

    std::string header(const std::string& lowerCaseName) const;
};

enum class LoopbackMisbehaviour {
    none,
    // The head, then the body one byte at a time, `dripInterval` apart.
    drip,
    // The head without a length, then the body over and over.
    endlessBody,
    // The head declares `declaredLength` bytes, then the body is sent over and over up to that.
    declaredLength,
    // The head declares `declaredLength` bytes, but only the body is sent before the close.
    truncated,
    // The request is read and never answered.
    silence,
};

struct LoopbackResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Sent only once the test calls releaseHeld(), or the server stops.
    bool hold = false;
    LoopbackMisbehaviour misbehaviour = LoopbackMisbehaviour::none;
    std::chrono::milliseconds dripInterval {1000};
    std::uint64_t declaredLength = 0;

    static LoopbackResponse text(int status, std::string body, std::string contentType = "text/plain");
};

class LoopbackHTTPServer {
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    explicit LoopbackHTTPServer(Handler handler);
    ~LoopbackHTTPServer();
    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

    // "http://127.0.0.1:PORT", no trailing slash.
    std::string baseURL() const;
    int port() const { return m_port; }

    std::vector<LoopbackRequest> requests() const;
    // How many requests asked for the path.
    int count(const std::string& path) const;
    // How many answers are being held back now.
    int held() const;
    void releaseHeld();

    // The file under `root` named by the request's path, with an ETag of its contents: 304 when
    // the request's If-None-Match names it, 404 when there is no such file. `cacheControl` goes
    // into the answer ("no-cache" makes a client revalidate every time).
    static LoopbackResponse file(const std::filesystem::path& root, const LoopbackRequest& request,
        const std::string& contentType, const std::string& cacheControl = "no-cache");

private:
    void acceptLoop();
    void serve(int connection);
    void misbehave(int connection, const LoopbackResponse& response);
    // Sends the bytes unless the client has hung up or the server stops; false then.
    bool sendWhileWanted(int connection, const char* bytes, std::size_t size);

    Handler m_handler;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<bool> m_stopping {false};
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::uint64_t m_releaseGeneration = 0;
    int m_held = 0;
    int m_open = 0;
    std::vector<LoopbackRequest> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

} // namespace OrvaneTestSupport
