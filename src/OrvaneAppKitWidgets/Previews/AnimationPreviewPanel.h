// The floating "Animation" panel: owns the preview state, hosts the stage, the form of the
// symbol's look and the effect's options, and the transport bar on it, and is the palette window
// the animation preview's controller opens, fills and closes.
#pragma once

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewSurface.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Previews/PaletteWindowFrame.h"

#include <QWidget>
#include <vector>

namespace OrvaneAppKitWidgets {

class AnimationTransportBar;
class EffectOptionsSection;
class SymbolStageView;

class AnimationPreviewPanel final : public QWidget, public AnimationPreviewSurface {
public:
    static constexpr const char* autosaveName = "Orvane.AnimationPreviewPalette";

    using Services = PaletteWindowServices;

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

private:
    PaletteWindowFrame* m_frame = nullptr;
    AnimationPreviewState m_state;
    SymbolStageView* m_stage = nullptr;
    EffectOptionsSection* m_options = nullptr;
    AnimationTransportBar* m_transport = nullptr;
    std::vector<platform::Cancellable> m_lookSubscriptions;
};

} // namespace OrvaneAppKitWidgets
