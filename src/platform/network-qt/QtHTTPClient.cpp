#include "platform/network-qt/QtHTTPClient.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <zlib.h>

namespace platform {

namespace {

// Undoes the answer's content coding as the bytes arrive. The client asks for gzip and deflate
// itself, which keeps Qt from decoding: Qt holds what it decodes until its own ratio check,
// while here every decoded chunk is counted against the body limit before it is kept.
class HTTPBodyDecoder {
public:
    HTTPBodyDecoder() = default;
    HTTPBodyDecoder(const HTTPBodyDecoder&) = delete;
    HTTPBodyDecoder& operator=(const HTTPBodyDecoder&) = delete;
    ~HTTPBodyDecoder() { reset(); }

    enum class Outcome { kept, tooLarge, damaged };

    // Before the first chunk of a body: decodes what the Content-Encoding names. False for a
    // coding the client never asked for.
    bool start(const QByteArray& contentEncoding)
    {
        reset();
        const QByteArray coding = contentEncoding.trimmed().toLower();
        if (coding.isEmpty() || coding == "identity")
            return true;
        if (coding != "gzip" && coding != "x-gzip" && coding != "deflate")
            return false;
        m_stream = std::make_unique<z_stream>();
        // 32 more than the window bits: a zlib or a gzip header, whichever the answer has.
        if (inflateInit2(m_stream.get(), MAX_WBITS + 32) != Z_OK) {
            m_stream.reset();
            return false;
        }
        return true;
    }

    void reset()
    {
        if (m_stream)
            inflateEnd(m_stream.get());
        m_stream.reset();
        m_ended = false;
        m_fed = false;
    }

    // Appends the chunk, decoded, to the body; stops as soon as the body would pass the limit.
    Outcome take(const QByteArray& chunk, std::vector<std::uint8_t>& body, std::int64_t limit)
    {
        if (!m_stream) {
            if (static_cast<std::int64_t>(body.size()) + chunk.size() > limit)
                return Outcome::tooLarge;
            body.insert(body.end(), chunk.begin(), chunk.end());
            return Outcome::kept;
        }
        m_fed = m_fed || !chunk.isEmpty();
        std::array<std::uint8_t, 64 * 1024> out {};
        m_stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
        m_stream->avail_in = static_cast<uInt>(chunk.size());
        while (m_stream->avail_in > 0) {
            if (m_ended) {
                // Concatenated gzip members decode as one body.
                if (inflateReset(m_stream.get()) != Z_OK)
                    return Outcome::damaged;
                m_ended = false;
            }
            m_stream->next_out = out.data();
            m_stream->avail_out = static_cast<uInt>(out.size());
            const int status = inflate(m_stream.get(), Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return Outcome::damaged;
            const std::size_t produced = out.size() - m_stream->avail_out;
            if (static_cast<std::int64_t>(body.size() + produced) > limit)
                return Outcome::tooLarge;
            body.insert(body.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
            m_ended = status == Z_STREAM_END;
            if (status == Z_BUF_ERROR && produced == 0)
                return Outcome::damaged;
        }
        return Outcome::kept;
    }

    // Whether the coded stream reached its end: always so without a coding or without a body.
    bool complete() const { return !m_stream || m_ended || !m_fed; }

private:
    std::unique_ptr<z_stream> m_stream;
    bool m_ended = false;
    bool m_fed = false;
};

// What one transfer hands back from the network thread to the caller.
struct HTTPClientTransfer {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    HTTPReply response;
    std::optional<std::string> failure;
    QPointer<QNetworkReply> reply;
    // Touched only on the network thread: the body as it arrives, and why the client itself
    // stopped the transfer.
    std::vector<std::uint8_t> body;
    std::optional<std::string> refusal;
    int redirects = 0;
    // Where the current answer redirects to, when it is a redirect to follow: its body is dropped.
    QUrl next;
    // When the whole chain of requests must have finished, if ever.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // The body's coding, read from the headers before its first chunk.
    HTTPBodyDecoder decoder;
    bool decoderStarted = false;
    std::int64_t receivedBytes = 0;
};

std::string httpClientSeconds(double seconds)
{
    const QString text = QString::number(seconds, 'g', 3);
    return text.toStdString() + (seconds == 1 ? " second" : " seconds");
}

std::string httpClientBytes(std::int64_t bytes)
{
    constexpr std::int64_t mebibyte = 1024 * 1024;
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return std::to_string(bytes / mebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

bool httpClientSameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(a.scheme() == "https" ? 443 : 80) == b.port(b.scheme() == "https" ? 443 : 80);
}

// Stops the transfer for a reason of the client's own; `finished` then reports it.
void httpClientRefuse(HTTPClientTransfer& transfer, QNetworkReply* reply, std::string reason)
{
    if (!transfer.refusal)
        transfer.refusal = std::move(reason);
    reply->abort();
}

void httpClientTake(HTTPClientTransfer& transfer, QNetworkReply* reply, std::int64_t limit)
{
    if (transfer.refusal || !reply->isOpen())
        return;
    if (!transfer.decoderStarted) {
        transfer.decoderStarted = true;
        const QByteArray coding = reply->rawHeader("Content-Encoding");
        if (!transfer.decoder.start(coding)) {
            httpClientRefuse(transfer, reply,
                "The server's answer uses a content coding the client does not read ("
                    + coding.left(64).toStdString() + ").");
            return;
        }
    }
    const QByteArray chunk = reply->readAll();
    transfer.receivedBytes += chunk.size();
    auto outcome = HTTPBodyDecoder::Outcome::tooLarge;
    if (transfer.receivedBytes <= limit)
        outcome = transfer.decoder.take(chunk, transfer.body, limit);
    if (outcome == HTTPBodyDecoder::Outcome::tooLarge) {
        httpClientRefuse(
            transfer, reply, "The server's answer is larger than " + httpClientBytes(limit) + ".");
    } else if (outcome == HTTPBodyDecoder::Outcome::damaged) {
        httpClientRefuse(
            transfer, reply, "The server's answer was cut short or damaged (Decompression failed).");
    }
}

// Back to an empty body for the next answer of a redirect chain.
void httpClientRestart(HTTPClientTransfer& transfer)
{
    transfer.body.clear();
    transfer.decoder.reset();
    transfer.decoderStarted = false;
    transfer.receivedBytes = 0;
    transfer.next = QUrl();
}

bool httpClientIsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

void httpClientFinish(HTTPClientTransfer& transfer, QNetworkReply* reply, std::int64_t limit,
    const HTTPClientConfiguration& settings);

// Sends one request of a transfer: its first, or the next of its redirect chain. Redirects are
// followed here, one reply per request, rather than by Qt: Qt's own following drops the clean-up
// of each earlier request's transport objects, which then outlive the client.
void httpClientSend(QNetworkAccessManager* manager, const HTTPClientConfiguration* settings,
    std::shared_ptr<HTTPClientTransfer> transfer, const QUrl& origin, const QUrl& address, std::int64_t limit)
{
    QNetworkRequest request(address);
    if (settings->diskCacheFolder) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    } else {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    // Asked for here, so that Qt leaves the decoding to the client (see HTTPBodyDecoder).
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    for (const auto& [name, value] : settings->headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    if (settings->transferTimeoutSeconds > 0)
        request.setTransferTimeout(static_cast<int>(settings->transferTimeoutSeconds * 1000));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager->get(request);
    {
        std::lock_guard lock(transfer->mutex);
        transfer->reply = reply;
    }
    // Read as the bytes arrive, so that nothing larger than the limit is ever held.
    reply->setReadBufferSize(256 * 1024);
    QObject::connect(
        reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, origin, settings, limit] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid() && status.toInt() >= 300 && status.toInt() < 400) {
                const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
                if (!httpClientIsRedirect(status.toInt()) || target.isEmpty() || !transfer->next.isEmpty())
                    return;
                const QUrl next = reply->url().resolved(target);
                if (!httpClientSameOrigin(origin, next)) {
                    std::string host = next.host().toStdString();
                    if (next.port() >= 0) {
                        host += ':';
                        host += std::to_string(next.port());
                    }
                    httpClientRefuse(*transfer, reply,
                        "The server redirected the request to another host (" + host + ").");
                } else if (++transfer->redirects > settings->maximumRedirects) {
                    httpClientRefuse(*transfer, reply,
                        "The server redirected the request more than "
                            + std::to_string(settings->maximumRedirects) + " times.");
                } else {
                    transfer->next = next;
                }
                return;
            }
            bool known = false;
            const qint64 declared = reply->rawHeader("Content-Length").toLongLong(&known);
            if (known && declared > limit)
                httpClientRefuse(
                    *transfer, reply, "The server's answer is larger than " + httpClientBytes(limit) + ".");
        });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, limit] {
        // A redirect's own body is not the answer.
        if (!transfer->next.isEmpty())
            reply->readAll();
        else
            httpClientTake(*transfer, reply, limit);
    });
    if (transfer->deadline) {
        const double deadline = settings->requestDeadlineSeconds;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            *transfer->deadline - std::chrono::steady_clock::now());
        QTimer::singleShot(
            std::max<std::chrono::milliseconds::rep>(left.count(), 0), reply, [reply, transfer, deadline] {
                httpClientRefuse(*transfer, reply,
                    "The server did not finish its answer within " + httpClientSeconds(deadline) + ".");
            });
    }
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [manager, reply, transfer, origin, limit, settings] {
            if (!transfer->next.isEmpty() && !transfer->refusal) {
                reply->deleteLater();
                const QUrl next = transfer->next;
                httpClientRestart(*transfer);
                httpClientSend(manager, settings, transfer, origin, next, limit);
                return;
            }
            httpClientFinish(*transfer, reply, limit, *settings);
        });
}

// Hands the transfer's outcome to the caller once its last request has finished.
void httpClientFinish(HTTPClientTransfer& transfer, QNetworkReply* reply, std::int64_t limit,
    const HTTPClientConfiguration& settings)
{
    HTTPReply response;
    std::optional<std::string> failure;
    if (transfer.next.isEmpty())
        httpClientTake(transfer, reply, limit);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    if (transfer.refusal) {
        failure = transfer.refusal;
    } else if (reply->error() == QNetworkReply::OperationCanceledError
        || reply->error() == QNetworkReply::TimeoutError) {
        // Only the transfer time-out cancels a reply that the client did not abort.
        failure = "The server did not answer for " + httpClientSeconds(settings.transferTimeoutSeconds) + ".";
    } else if (status.isValid() && reply->error() == QNetworkReply::NoError && !transfer.decoder.complete()) {
        failure = "The server's answer was cut short or damaged (Decompression failed).";
    } else if (status.isValid()
        && (reply->error() == QNetworkReply::NoError || status.toInt() < 200 || status.toInt() > 299)) {
        // Qt flags a status outside 2xx as an error too; the callers decide what the status means.
        response.status = status.toInt();
    } else if (status.isValid()) {
        // A 2xx answer that broke off or could not be decompressed: its body is not the one the
        // server meant to send.
        // Qt ends a failed decompression's text with the codec's message, often empty.
        QString why = reply->errorString();
        while (why.endsWith(QLatin1Char(' ')) || why.endsWith(QLatin1Char(':')))
            why.chop(1);
        failure = "The server's answer was cut short or damaged (" + why.toStdString() + ").";
    } else if (reply->error() != QNetworkReply::NoError) {
        failure = reply->errorString().toStdString();
    } else {
        response.isHTTP = false;
    }
    if (!failure)
        response.body = std::move(transfer.body);
    transfer.body = {};
    reply->deleteLater();
    std::lock_guard lock(transfer.mutex);
    transfer.response = std::move(response);
    transfer.failure = std::move(failure);
    transfer.done = true;
    transfer.finished.notify_all();
}

} // namespace

struct QtHTTPClient::Worker {
    QThread thread;
    // Lives on `thread`, as do the access manager and every reply.
    QObject* context = nullptr;
    QNetworkAccessManager* manager = nullptr;
};

QtHTTPClient::QtHTTPClient(HTTPClientConfiguration configuration)
    : m_configuration(std::move(configuration))
    , m_worker(std::make_unique<Worker>())
{
    // Without an application object the thread could run no event loop: the session then stays
    // without an access manager and every request fails as a network error.
    if (!QCoreApplication::instance())
        return;
    m_worker->thread.setObjectName("http-client");
    m_worker->thread.start();
    m_worker->context = new QObject;
    m_worker->context->moveToThread(&m_worker->thread);
    Worker* worker = m_worker.get();
    const HTTPClientConfiguration* settings = &m_configuration;
    QMetaObject::invokeMethod(
        worker->context,
        [worker, settings] {
            worker->manager = new QNetworkAccessManager(worker->context);
            if (settings->diskCacheFolder) {
                auto* cache = new QNetworkDiskCache(worker->manager);
                cache->setCacheDirectory(QString::fromStdString(settings->diskCacheFolder->string()));
                cache->setMaximumCacheSize(settings->diskCacheBytes);
                worker->manager->setCache(cache);
            }
        },
        Qt::BlockingQueuedConnection);
}

QtHTTPClient::~QtHTTPClient()
{
    Worker* worker = m_worker.get();
    if (!worker->context)
        return;
    QMetaObject::invokeMethod(
        worker->context, [worker] { delete worker->context; }, Qt::BlockingQueuedConnection);
    worker->thread.quit();
    worker->thread.wait();
}

HTTPReply QtHTTPClient::get(
    const std::string& url, const CancellationToken& token, std::int64_t maximumBodyBytes)
{
    token.throwIfCancelled();
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.isRelative())
        throw HTTPTransferError("The address \u201c" + url + "\u201d is not valid.");

    Worker* worker = m_worker.get();
    // Without an application object Qt runs no event loop on the session's thread.
    if (!worker->manager)
        throw HTTPTransferError("The network is not available in this process.");
    auto transfer = std::make_shared<HTTPClientTransfer>();
    const HTTPClientConfiguration* settings = &m_configuration;
    const std::int64_t limit = maximumBodyBytes > 0 ? std::min(maximumBodyBytes, settings->maximumBodyBytes)
                                                    : settings->maximumBodyBytes;
    QNetworkAccessManager* manager = worker->manager;
    QMetaObject::invokeMethod(
        worker->context,
        [manager, settings, address, transfer, limit] {
            if (settings->requestDeadlineSeconds > 0) {
                transfer->deadline = std::chrono::steady_clock::now()
                    + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(settings->requestDeadlineSeconds));
            }
            httpClientSend(manager, settings, transfer, address, address, limit);
        },
        Qt::QueuedConnection);

    std::unique_lock lock(transfer->mutex);
    while (!transfer->done) {
        if (token.isCancelled()) {
            // The reply is aborted on its own thread; what it reports then goes nowhere.
            lock.unlock();
            QMetaObject::invokeMethod(
                worker->context,
                [transfer] {
                    // A redirect the current answer names is not followed either.
                    transfer->next = QUrl();
                    if (transfer->reply)
                        transfer->reply->abort();
                },
                Qt::QueuedConnection);
            throw CancellationError();
        }
        transfer->finished.wait_for(lock, std::chrono::milliseconds(20));
    }
    if (transfer->failure)
        throw HTTPTransferError(*transfer->failure);
    return std::move(transfer->response);
}

} // namespace platform
