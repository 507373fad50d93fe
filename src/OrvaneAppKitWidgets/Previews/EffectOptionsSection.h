// The animation preview's effect form: the effect picker and the rows of the options that the
// chosen effect offers (direction, angle, style, replace target, value and fill, layers, repeat,
// delay, speed), each bound to the preview state. Rows appear and disappear with the effect.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QFormLayout;

namespace OrvaneAppKit {
class AnimationPreviewState;
struct AnimationChoice;
enum class AnimationEffectKind;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class EffectOptionsSection final : public QWidget {
public:
    static constexpr const char* noCandidatesMessage
        = "This symbol has no other variants to replace with — add one to preview Replace.";

    explicit EffectOptionsSection(AnimationPreviewState& state, QWidget* parent = nullptr);
    ~EffectOptionsSection() override;

    // The kinds the effect picker offers, in groups; the draw effects only where they play.
    static std::vector<std::vector<AnimationEffectKind>> effectKindGroups(bool drawEffectsAvailable);
    // The labels of the rows shown now, top to bottom.
    std::vector<std::string> rowLabels() const;

private:
    void rebuild();
    void refreshValues();
    std::string rowSignature() const;
    void change(const std::function<void(AnimationChoice&)>& edit);
    void addNumberRow(const QString& label, const QString& prompt, double width,
        double AnimationChoice::*field, std::optional<std::pair<double, double>> stepperRange,
        const QString& suffix);
    void addReplaceTargetRow();

    AnimationPreviewState& m_state;
    QFormLayout* m_form = nullptr;
    std::string m_signature;
    std::vector<std::function<void()>> m_refreshers;
    std::vector<platform::Cancellable> m_subscriptions;
};

} // namespace OrvaneAppKitWidgets
