// The bottom bar of the animation preview: Play and Stop in the middle, and at the trailing end
// the menu that copies code showing this symbol with this effect, for one of three frameworks.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QWidget>
#include <vector>

class QPushButton;
class QToolButton;

namespace OrvaneAppKit {
class AnimationPreviewState;
enum class SnippetFramework;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class AnimationTransportBar final : public QWidget {
public:
    explicit AnimationTransportBar(AnimationPreviewState& state, QWidget* parent = nullptr);
    ~AnimationTransportBar() override;

    QPushButton* playButton() const { return m_play; }
    QPushButton* stopButton() const { return m_stop; }
    QToolButton* codeCopyMenu() const { return m_code; }

    // The framework's code on the general pasteboard, replacing what it held; nothing without a
    // symbol name.
    void copySnippet(SnippetFramework framework);

private:
    void refresh();

    AnimationPreviewState& m_state;
    QPushButton* m_play = nullptr;
    QPushButton* m_stop = nullptr;
    QToolButton* m_code = nullptr;
    std::vector<platform::Cancellable> m_subscriptions;
};

} // namespace OrvaneAppKitWidgets
