#include "platform/network-qt/QtHTTPClient.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

namespace {

// What one transfer hands back from the network thread to the caller.
struct HTTPClientTransfer {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    HTTPReply response;
    std::optional<std::string> failure;
    QPointer<QNetworkReply> reply;
};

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

HTTPReply QtHTTPClient::get(const std::string& url, const CancellationToken& token)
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
    QMetaObject::invokeMethod(
        worker->context,
        [worker, settings, address, transfer] {
            QNetworkRequest request(address);
            if (settings->diskCacheFolder) {
                request.setAttribute(
                    QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
            } else {
                request.setAttribute(
                    QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
                request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
            }
            for (const auto& [name, value] : settings->headers)
                request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
            if (settings->transferTimeoutSeconds > 0)
                request.setTransferTimeout(static_cast<int>(settings->transferTimeoutSeconds * 1000));
            QNetworkReply* reply = worker->manager->get(request);
            {
                std::lock_guard lock(transfer->mutex);
                transfer->reply = reply;
            }
            QObject::connect(reply, &QNetworkReply::finished, reply, [reply, transfer] {
                HTTPReply response;
                std::optional<std::string> failure;
                const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
                response.body.assign(body.begin(), body.end());
                response.fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
                if (status.isValid()) {
                    response.status = status.toInt();
                } else if (reply->error() != QNetworkReply::NoError) {
                    failure = reply->errorString().toStdString();
                } else {
                    response.isHTTP = false;
                }
                reply->deleteLater();
                std::lock_guard lock(transfer->mutex);
                transfer->response = std::move(response);
                transfer->failure = std::move(failure);
                transfer->done = true;
                transfer->finished.notify_all();
            });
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
