// The synchronous export of one alternate from the editor: its symbol template SVG and its weight
// masters, compiled from a snapshot taken on the main thread with the canvas's container
// transforms (through proxies too) and the view model's text outlines, as the background compile
// takes it; and the masters of two alternates that replace each other. Template version and master
// set come from the arguments, else from the output preferences.
#pragma once

#include "OrvaneAppKit/Export/PreparedReplacePair.h"
#include "OrvaneAppKit/Export/PreparedSymbolExport.h"
#include "OrvaneCore/Compile/CompileSnapshot.h"
#include "OrvaneCore/Template/SFMasterSet.h"
#include "OrvaneCore/Template/SFSymbolDefaults.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "OrvaneCore/Template/SFTemplateVersion.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;

class ExportEntryPoints {
public:
    // A stored output preference by key; none when unset.
    using Preference = std::function<std::optional<std::string>(std::string_view key)>;

    // Without a preference reader, the standard settings are read.
    explicit ExportEntryPoints(OrvaneViewModel& viewModel, Preference preference = {});

    std::optional<std::string> exportSVG(std::optional<OrvaneCore::SFTemplateVersion> templateVersion,
        std::optional<OrvaneCore::SFMasterSet> masterSet, std::vector<std::string>& warnings);
    std::optional<std::string> exportSVG(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
        std::optional<OrvaneCore::SFTemplateVersion> templateVersion,
        std::optional<OrvaneCore::SFMasterSet> masterSet, std::vector<std::string>& warnings);
    std::optional<std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>> exportMasters(
        std::optional<OrvaneCore::SFMasterSet> masterSet, std::vector<std::string>& warnings);
    std::optional<std::vector<OrvaneCore::SFSymbolExporter::SymbolMaster>> exportMasters(
        const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
        std::optional<OrvaneCore::SFMasterSet> masterSet, std::vector<std::string>& warnings);
    // The masters of both sides of a replace pair, current first; none when either side has none.
    std::optional<OrvaneCore::SFSymbolExporter::ReplacePair> exportReplacePairMasters(
        const std::shared_ptr<OrvaneCore::AlternateModel>& current,
        const std::shared_ptr<OrvaneCore::AlternateModel>& chosen, std::vector<std::string>& warnings);

    // The symbol name is the document's followed by the variant's suffix.
    PreparedSymbolExport prepareSymbolExport(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
        std::optional<OrvaneCore::SFTemplateVersion> templateVersion,
        std::optional<OrvaneCore::SFMasterSet> masterSet, bool waitsForConcurrentCompute);
    // Named after the document's symbol alone, which is also the base name.
    PreparedSymbolExport prepareMasterExport(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate,
        std::optional<OrvaneCore::SFMasterSet> masterSet, bool waitsForConcurrentCompute);
    // Each side captured with its own transforms; the master set as the preferences set it; the
    // compile waits for products being computed elsewhere, as a background export does.
    PreparedReplacePair prepareReplacePairExport(const std::shared_ptr<OrvaneCore::AlternateModel>& current,
        const std::shared_ptr<OrvaneCore::AlternateModel>& chosen);

    OrvaneCore::SFTemplateVersion resolvedTemplateVersion(
        std::optional<OrvaneCore::SFTemplateVersion> given) const;
    OrvaneCore::SFMasterSet resolvedMasterSet(std::optional<OrvaneCore::SFMasterSet> given) const;
    // The view model's outline of a text shape at the weight; none for other shapes.
    std::optional<platform::GraphicsPath> textOutline(
        const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight) const;

private:
    OrvaneCore::CompileSnapshot snapshot(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate) const;
    OrvaneCore::SFSymbolCompiler compiler(
        bool allowsTranslatedProducts, bool waitsForConcurrentCompute) const;

    OrvaneViewModel& m_viewModel;
    Preference m_preference;
};

} // namespace OrvaneAppKit
