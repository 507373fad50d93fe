// The libFuzzer entry point for the script engine: the input's bytes choose a script from pieces
// a hostile or careless script is made of (runaway loops and recursion, caught and uncaught
// errors, large allocations, requests that make, change and remove objects of a document, values
// that do not fit), which runs against a real document under short limits. Whatever it does, the
// run must end with its value or a clear error, within its limits, with the worker neither crashed
// nor left behind, and the document must answer the next script. scripts/fuzz.sh runs it under
// libFuzzer; CTest replays its seeds.

#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Short enough that a runaway script stops well inside the fuzzer's per-input timeout.
constexpr std::chrono::milliseconds scriptFuzzTimeLimit(400);
constexpr std::size_t scriptFuzzMemoryLimit = std::size_t(512) << 20;

struct ScriptFuzzDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previous = platform::MainQueue::install(queue);
    OrvaneAppKit::OrvaneDocument document;
    std::unique_ptr<OrvaneAppKit::ORVScriptingRegistry> registry;
    std::unique_ptr<KQFileScripting::ScriptKernel> kernel;
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    ScriptFuzzDocument()
    {
        document.ensureViewModel();
        registry = std::make_unique<OrvaneAppKit::ORVScriptingRegistry>(document);
        kernel
            = std::make_unique<KQFileScripting::ScriptKernel>([this] { return registry->documentObject(); });
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(
            *kernel, OrvaneAppKit::ScriptingDictionary::shared(), OrvaneAppKit::ScriptingCommandVerbs::all());
        engine->setMemoryLimit(scriptFuzzMemoryLimit);
    }
};

// Reads the input a byte at a time; zeros once it is used up.
struct ScriptFuzzBytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool empty() const { return at >= size; }
    unsigned next() { return at < size ? data[at++] : 0; }
    // A number spread over a wide range: small ones often, huge ones sometimes.
    std::string number()
    {
        const unsigned kind = next() % 8;
        const unsigned value = next();
        // A prefix and digits are appended, not added as a literal and a temporary, which GCC 12
        // reports as an overlapping copy (-Wrestrict) it cannot be.
        const auto prefixed = [](const char* prefix, unsigned digits) {
            std::string text = prefix;
            text += std::to_string(digits);
            return text;
        };
        switch (kind) {
        case 0:
            return prefixed("-", value);
        case 1:
            return prefixed("1e", value % 12);
        case 2:
            return value % 2 ? "NaN" : "Infinity";
        case 3:
            return std::to_string(value) + ".5";
        default:
            return std::to_string(value % 16);
        }
    }
};

constexpr const char* scriptFuzzLayer = "document.variants.item(1).alternates.item(1).layers.item(1)";

std::string scriptFuzzStatement(ScriptFuzzBytes& bytes, int depth)
{
    const std::string layer = scriptFuzzLayer;
    // Every byte is read in its own statement: the order of the operands of + is not fixed, the
    // order of the bytes must be.
    const unsigned choice = bytes.next() % (depth > 3 ? 14 : 20);
    const std::string first = bytes.number();
    const std::string second = bytes.number();
    const unsigned pick = bytes.next();
    switch (choice) {
    case 0:
        return "document.symbolName = 'fuzz." + first + "';";
    case 1:
        return layer + ".name = 'L' + " + first + ";";
    case 2:
        return layer + ".canvasItems.make({name: 'r" + first + "', width: " + second + "}, '"
            + (pick % 2 ? "rectangle" : "oval") + "');";
    case 3:
        return "if (" + layer + ".canvasItems.length > 0) " + layer + ".canvasItems.remove(" + first + ");";
    case 4:
        return "String(" + layer + ".canvasItems.item(" + first + ").name);";
    case 5:
        return "document.variants.item(" + first + ").exists();";
    case 6:
        return layer + ".setProperties({" + (pick % 2 ? "name" : "visible") + ": " + first + "});";
    case 7:
        return "var a" + std::to_string(pick % 4) + " = new Array(" + first + ").fill(" + second + ");";
    case 8:
        return "var s" + std::to_string(pick % 4) + " = 'x'.repeat(" + first + ");";
    case 9:
        return "function f(n) { return n <= 0 ? 0 : f(n - 1) + 1; } f(" + first + " * 1000);";
    case 10:
        return "throw new Error('e" + first + "');";
    case 11:
        return "var o = {}; o.self = o; " + layer + ".setProperties({name: o});";
    case 12:
        return "for (const item of " + layer + ".canvasItems) item.name;";
    case 13:
        return "Orvane.enums.monochromeAssignment.erase + " + first + ";";
    case 14: {
        const std::string body = scriptFuzzStatement(bytes, depth + 1);
        return "for (let i = 0; i < " + first + "; ++i) { " + body + " }";
    }
    case 15: {
        const std::string body = scriptFuzzStatement(bytes, depth + 1);
        return "try { " + body + " } catch (e) { String(e.number) + e.message; }";
    }
    case 16: {
        const std::string body = scriptFuzzStatement(bytes, depth + 1);
        const std::string finally = scriptFuzzStatement(bytes, depth + 1);
        return "try { " + body + " } finally { " + finally + " }";
    }
    case 17: {
        const std::string body = scriptFuzzStatement(bytes, depth + 1);
        return "while (true) { " + body + " }";
    }
    case 18:
        return "function g() { try { return g(); } catch (e) { return g(); } } g();";
    default:
        return "var kept = []; for (let i = 0; i < " + first + " * 100000; ++i) kept.push({i});";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScriptFuzzDocument fixture;
    ScriptFuzzBytes bytes {data, size};
    std::string script;
    for (int count = 0; count < 8 && !bytes.empty(); ++count)
        script += scriptFuzzStatement(bytes, 0) + "\n";

    const auto started = std::chrono::steady_clock::now();
    const auto outcome = fixture.engine->evaluate(script, "fuzz.js", scriptFuzzTimeLimit);
    fixture.queue->runUntilIdle();
    if (std::chrono::steady_clock::now() - started > scriptFuzzTimeLimit + std::chrono::milliseconds(800))
        std::abort();
    // A worker that crashed, or a failure without a word for the user, is a finding.
    if (!outcome.succeeded
        && (outcome.errorMessage.empty()
            || outcome.errorNumber == OrvaneAppKitWidgets::ScriptEngine::engineFailedErrorNumber))
        std::abort();
    const auto after
        = fixture.engine->evaluate("document.variants.length", "check.js", std::chrono::seconds(5));
    if (!after.succeeded || after.result.empty())
        std::abort();
    return 0;
}
