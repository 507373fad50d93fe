/*
 * Decides by file name alone whether a path is a script, without touching the disk.
 */
#include "OrvaneAppKit/Application/ScriptFiles.h"

#include <cctype>

namespace OrvaneAppKit::ScriptFiles {

const std::set<std::string, std::less<>>& scriptExtensions()
{
    static const std::set<std::string, std::less<>> extensions {"js"};
    return extensions;
}

bool isScriptFile(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // "notes." has the extension "." and ".js" has none, so both are refused; "Run.JS" is reduced
    // to "js" and passes.
    if (extension.size() <= 1)
        return false;
    extension.erase(0, 1);
    for (char& character : extension)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return scriptExtensions().contains(extension);
}

} // namespace OrvaneAppKit::ScriptFiles
