// The Insert menu's "Proxy of" submenu (and the canvas menu's "Insert Proxy of"), refilled each
// time it opens from the frontmost document: one item per variant, primary variants first, then
// by z-order, titled with the symbol name and the variant's suffix; a variant with several
// alternates opens a submenu of them. Items are enabled only where a proxy may be inserted.
#pragma once

#include "platform/ui/Menu.h"

#include <functional>
#include <memory>
#include <string>

namespace OrvaneCore {
class AlternateModel;
class OrvaneModelController;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

struct InsertProxyMenu {
    InsertProxyMenu() = delete;

    static constexpr const char* variantAction = "insertProxyOfVariant:";
    static constexpr const char* alternateAction = "insertProxyOfAlternate:";

    // What the frontmost document answers; without a controller the menu stays empty.
    struct Source {
        std::shared_ptr<OrvaneCore::OrvaneModelController> controller;
        std::shared_ptr<OrvaneCore::AlternateModel> activeAlternate;
        bool canAddItems = false;
        std::function<bool(const OrvaneCore::VariantModel&)> canInsertProxyOfVariant;
        std::function<bool(const OrvaneCore::AlternateModel&)> canInsertProxyOfAlternate;
        std::function<std::string(const OrvaneCore::AlternateModel&)> alternateTitle;
    };

    static std::shared_ptr<platform::MenuItem> makeMenuItem(
        std::string title, std::function<Source()> source);
    static void rebuild(platform::Menu& menu, const Source& source);
};

} // namespace OrvaneAppKit
