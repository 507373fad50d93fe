// A slash is a straight stroked line per master weight, optionally with a knockout, compiled as a
// unit of its own: the role, composite paint and units around it and the running compile's
// per-shape functions do not reach it, so it compiles the same wherever it stands.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"
#include "OrvaneCore/Document/SlashGeometry.h"
#include "OrvaneCore/Values/Weighted.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

class SlashModel;

// The slash model captured and compiled; a given geometry replaces the stored one at every weight.
// Main thread.
std::vector<CompiledSFLayer> compileSlash(const SFSymbolCompiler& compiler, const SlashModel& slash,
    const std::optional<Weighted<SlashGeometry>>& geometry, std::vector<std::string>& warnings);

// The line shape that stands for a slash, compiled as top-level content of a slash layer: every
// layer simple, tagged "_slash". Any thread.
std::vector<CompiledSFLayer> compileSlashShape(
    const SFSymbolCompiler& compiler, const SnapshotShape& shape, std::vector<std::string>& warnings);

} // namespace OrvaneCore
