// engineline <source root> <list of engine files> <stamp>: fails the build
// when an engine file crosses the line, and names each crossing.
#include "engineline.h"
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: engineline <source root> <engine file list> <stamp>\n";
        return 2;
    }
    const std::set<std::string> files = engineline::readList(argv[2]);
    if (files.empty()) {
        std::cerr << argv[2] << ": no engine files listed\n";
        return 2;
    }
    const std::vector<std::string> found = engineline::violations(argv[1], files);
    for (const std::string& v : found)
        std::cerr << "engine line: " << v << '\n';
    if (!found.empty())
        return 1;
    std::ofstream(argv[3]) << files.size() << " engine files checked\n";
    return 0;
}
