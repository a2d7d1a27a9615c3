#pragma once
// The engine line: an engine file (calculations, lists, postings, printouts,
// files) reaches no widget, no window and no program state, neither directly
// nor through the project headers it includes. The build runs this check over
// every engine file before it compiles an engine library; the engine-line
// test runs it too.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engineline {

// `root` holds src/; `engineFiles` are paths relative to root ("src/calc/netsheet.h").
// One line per crossing: the file (with the chain of headers that led to it),
// what it includes or declares, and why that crosses the line.
std::vector<std::string> violations(const std::filesystem::path& root, const std::set<std::string>& engineFiles);

// The engine files listed one a line in `listFile` (as the build writes them).
std::set<std::string> readList(const std::filesystem::path& listFile);

}  // namespace engineline
