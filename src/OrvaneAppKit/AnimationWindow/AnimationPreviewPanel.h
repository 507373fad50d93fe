// The floating "Animation" panel: owns the preview state, hosts the stage, the form of the
// symbol's look and the effect's options, and the transport bar on it, and is the palette window
// the animation preview's controller opens, fills and closes.
#pragma once

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewSurface.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKit {

class AnimationTransportBar;
class EffectOptionsSection;
class SymbolStageView;

class AnimationPreviewPanel final : public QWidget, public AnimationPreviewSurface {
public:
    static constexpr const char* autosaveName = "Orvane.AnimationPreviewPalette";
    static constexpr int frameGap = 12;

    struct Services {
        // The frontmost document window, beside which the panel first opens.
        std::function<QWidget*()> frontmostDocumentWindow;
        // Where the frame is saved; the standard settings when none.
        platform::UserDefaults* defaults = nullptr;
    };

    AnimationPreviewPanel();
    explicit AnimationPreviewPanel(Services services);
    ~AnimationPreviewPanel() override;

    AnimationPreviewState& state() override { return m_state; }
    SymbolStageView& stage() const { return *m_stage; }
    EffectOptionsSection& effectOptions() const { return *m_options; }
    AnimationTransportBar& transport() const { return *m_transport; }

    const void* windowIdentity() const override { return this; }
    void show() override;
    void hide() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::UserDefaults& defaults() const;
    // Gives the window its saved frame, or its first place beside the document window (true).
    bool placeFirstTime();
    void placeBesideDocument();
    void saveFrame();

    Services m_services;
    AnimationPreviewState m_state;
    SymbolStageView* m_stage = nullptr;
    EffectOptionsSection* m_options = nullptr;
    AnimationTransportBar* m_transport = nullptr;
    std::vector<platform::Cancellable> m_lookSubscriptions;
    bool m_hasAutosave = false;
    bool m_restoringFrame = false;
};

} // namespace OrvaneAppKit
