// The retry of an icon source that failed: which source failed, the Retry button that activates it
// again, and the holding back of the next failure until a Retry's progress has shown a moment, so
// that a retry failing at once still shows it tried.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace OrvaneAppKitWidgets {

class IconSourceRetry final {
public:
    // How long a Retry's progress shows at least before the answer replaces it.
    static constexpr qint64 progressMilliseconds = 700;

    // Told when Retry is pressed, with the source that failed to connect; none when the source
    // connected and only its icons failed, which are then to be asked for again.
    std::function<void(const std::optional<std::string>& failedSourceID)> onRetry;

    // Shows its messages in `status`, which it shares with the window's other notes.
    IconSourceRetry(QWidget* parent, QLabel& status);

    QPushButton* button() const { return m_button; }
    const std::optional<std::string>& failedSourceID() const { return m_failedSourceID; }

    // Another activation began: the failure is forgotten, and one held back from before drops.
    void sourceChanged();
    // The source failed to connect.
    void sourceFailed(const std::string& sourceID, const QString& message);
    // Shows why the source failed, with Retry; after a Retry, only once its progress was shown.
    void showFailure(const QString& message);
    // The source answered, so a Retry in progress is over.
    void answered() { m_retrying.reset(); }

private:
    void retry();

    QLabel& m_status;
    QPushButton* m_button = nullptr;
    std::optional<std::string> m_failedSourceID;
    // Since the last Retry, while its answer has not come.
    std::optional<QElapsedTimer> m_retrying;
    // Counts activations, so that a failure held back from an earlier one drops.
    std::uint64_t m_generation = 0;
};

} // namespace OrvaneAppKitWidgets
