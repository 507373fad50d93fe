#pragma once

// What makes a file a script the editor runs, and the folder name the shipped samples are
// installed under: shared by the Scripts menu and the sample installer.

#include <filesystem>
#include <set>
#include <string>

namespace OrvaneAppKit::ScriptFiles {

// The folder, inside the scripts folder the user picks, that holds the installed sample scripts.
inline constexpr const char* samplesFolderName = "Orvane Samples";

// The lower-case extensions of script files (JavaScript).
const std::set<std::string, std::less<>>& scriptExtensions();
// A name with a script extension, compared without regard to case.
bool isScriptFile(const std::filesystem::path& path);

} // namespace OrvaneAppKit::ScriptFiles
