// A key bound, served or written that no facet declares, or a key two families serve: a fault in
// the program's own key tables, never in a document or in input. Outside release builds a report
// stops the program with the reason, so the headless test that builds every pane names the key;
// a release build logs it and goes on (the key stays without a control or value, or the later
// family's facet serves it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace OrvaneAppKit::InspectorKeyFault {

void report(std::string_view reason);
// Whether a report stops the program: in every build but a release build.
bool stops();
// What was reported since launch, where reports do not stop the program.
const std::vector<std::string>& reported();

} // namespace OrvaneAppKit::InspectorKeyFault
