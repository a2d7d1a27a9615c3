/*
 * Walks the project's include graph depth-first from the listed engine files, reading each file
 * line by line with regular expressions rather than a preprocessor. A single Checker carries the
 * set of visited files and the findings through the whole walk. A header reached along several
 * paths is therefore read once, and its crossings are reported with the first chain that led to
 * it.
 */
#include "engineline.h"
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace engineline {

namespace {

// Widget classes a header may name to take a window's controls.
const std::set<std::string> kWidgetClasses = {
    "QWidget",     "QDialog",      "QMainWindow",  "QMdiArea",    "QMdiSubWindow", "QLineEdit",   "QTextEdit",
    "QLabel",      "QComboBox",    "QCheckBox",    "QRadioButton", "QPushButton",  "QAbstractButton",
    "QTreeWidget", "QTableView",   "QTableWidget", "QListWidget", "QHeaderView",  "QFrame",      "QGroupBox",
    "QStatusBar",  "QMessageBox",  "QSpinBox",     "QTabWidget",  "QApplication", "QPrinter",
};

// `root` and `engineFiles` are references, so both must outlive the checker.
struct Checker {
    const fs::path& root;
    const std::set<std::string>& engineFiles;
    std::set<std::string> visited;
    std::vector<std::string> found;

    // Why an include crosses the line; "" when it does not.
    std::string forbidden(const std::string& include) const
    {
        // The engine list is asked first and overrides the tests below: "calc/netsheet.h" becomes
        // "src/calc/netsheet.h", and if that is listed, neither its folder nor its name can make
        // it forbidden.
        const std::string project = "src/" + include;
        if (engineFiles.count(project))
            return {};
        if (include.find("QtWidgets") != std::string::npos || include.find("QtPrintSupport") != std::string::npos)
            return "a widget header";
        if (include.rfind("app/", 0) == 0)
            return "a header of the program (windows, menus, program state)";
        const std::string name = fs::path(include).filename().string();
        if (name.rfind("frm", 0) == 0 || name.rfind("fra", 0) == 0)
            return "a window header";
        if (kWidgetClasses.count(name))
            return "a widget header";
        // What is left and exists under src/ is a project header that no one listed as engine
        // code. Standard and other library headers fall through to "".
        if (fs::exists(root / project))
            return "a header of the window side";
        return {};
    }

    // Checks `file` and the project headers it includes.
    void check(const std::string& file, const std::string& chain)
    {
        // A file already seen ends the recursion here, which also stops headers that include each
        // other from looping.
        if (!visited.insert(file).second)
            return;
        std::ifstream in(root / file);
        static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        static const std::regex forwardWidget(R"(^\s*class\s+(Q\w+)\s*;)");
        std::string line;
        while (std::getline(in, line)) {
            // A cheap filter that spares most lines the two slower regex searches.
            if (line.find("include") == std::string::npos && line.find("class") == std::string::npos)
                continue;
            std::smatch m;
            if (std::regex_search(line, m, includeLine)) {
                const std::string include = m[2];
                const std::string why = forbidden(include);
                // A forbidden header is reported but not entered, so what it includes adds no
                // findings of its own.
                if (!why.empty())
                    found.push_back(chain + file + " includes " + include + " (" + why + ")");
                else if (m[1] == "\"" && fs::exists(root / "src" / include))
                    check("src/" + include, chain + file + " -> ");
            } else if (std::regex_search(line, m, forwardWidget) && kWidgetClasses.count(m[1])) {
                // Only names in kWidgetClasses count: `class QLabel;` is reported, `class
                // QString;` is not.
                found.push_back(chain + file + " declares " + std::string(m[1]) + " (a widget class)");
            }
        }
    }
};

}  // namespace

std::vector<std::string> violations(const fs::path& root, const std::set<std::string>& engineFiles)
{
    Checker checker{root, engineFiles, {}, {}};
    // The set is sorted, so the findings come in the same order on each run over the same files.
    for (const std::string& file : engineFiles)
        checker.check(file, "");
    return checker.found;
}

std::set<std::string> readList(const fs::path& listFile)
{
    std::set<std::string> files;
    std::ifstream in(listFile);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            files.insert(line);
    return files;
}

}  // namespace engineline
