// The engines (sheets, calculations, deductions, record modules) run without
// any window: none of their files may reach a widget header, a window header
// or the program state, directly or through the project headers they include.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Widget classes a header may forward-declare to take a window's controls.
const std::set<std::string> kWidgetClasses = {
    "QWidget",     "QDialog",      "QMainWindow",  "QMdiArea",    "QMdiSubWindow", "QLineEdit",   "QTextEdit",
    "QLabel",      "QComboBox",    "QCheckBox",    "QRadioButton", "QPushButton",  "QAbstractButton",
    "QTreeWidget", "QTableView",   "QTableWidget", "QListWidget", "QHeaderView",  "QFrame",      "QGroupBox",
    "QStatusBar",  "QMessageBox",  "QSpinBox",     "QTabWidget",
};

// Takes a path relative to the source root. The folder must match exactly, so files in deeper
// subfolders do not count: src/calc/netsheet.h is an engine file, src/calc/frmObracunJed.cpp is
// not.
bool isEngineFile(const fs::path& relative)
{
    const std::string folder = relative.parent_path().generic_string();
    const std::string name = relative.filename().string();
    const std::string ext = relative.extension().string();
    if (ext != ".h" && ext != ".cpp")
        return false;
    if (folder == "src/db")
        return true;
    // From this folder only the files of one stem are held to the rule. The dot in the prefix
    // keeps out longer names that merely begin the same way.
    if (folder == "src/master")
        return name.rfind("zaposleniprint.", 0) == 0;
    if (folder != "src/calc")
        return false;
    // Windows and the wiring to the program are the other side of the line.
    for (const char* prefix : {"frm", "fra", "calccontext.", "calcwindow.", "sheetbinding."})
        if (name.rfind(prefix, 0) == 0)
            return false;
    return true;
}

// Why an include crosses the line; "" when it does not.
std::string forbidden(const std::string& include)
{
    // Matches anywhere in the path, so both <QtWidgets> and <QtWidgets/QLabel> are caught here.
    // The bare form <QLabel> passes this test and is caught by the class list at the end.
    if (include.find("QtWidgets") != std::string::npos)
        return "a widget header";
    if (include.rfind("app/", 0) == 0)
        return "a header of the program (windows, menus, program state)";
    // Only the last path component is judged, so master/frmObustaveMEsec.h is recognised as a
    // window header whatever its folder.
    const std::string name = fs::path(include).filename().string();
    if (name.rfind("frm", 0) == 0 || name.rfind("fra", 0) == 0)
        return "a window header";
    if (kWidgetClasses.count(name))
        return "a widget header";
    return {};
}

// Walks the include graph depth first. The visited set is shared by all starting files, so a
// header reached from several engine files is read once and its crossings are reported once, with
// the chain of whichever file came first.
struct Checker {
    fs::path root;
    std::set<std::string> visited;
    std::vector<std::string> violations;

    // Checks `file` (relative to root) and the project headers it includes.
    void check(const std::string& file, const std::string& chain)
    {
        // Marking the file before reading it also ends the recursion when headers include each
        // other.
        if (!visited.insert(file).second)
            return;
        std::ifstream in(root / file);
        // Group 1 is the opening delimiter, which later tells quoted includes from angled ones;
        // group 2 is the path.
        static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        // Needs the semicolon right after the name, so a forward declaration matches but a class
        // definition deriving from a widget does not.
        static const std::regex forwardWidget(R"(^\s*class\s+(Q\w+)\s*;)");
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, includeLine)) {
                const std::string include = m[2];
                const std::string why = forbidden(include);
                if (!why.empty()) {
                    // A forbidden include is reported and not followed, so whatever lies behind it
                    // adds no further violations.
                    violations.push_back(chain + file + " includes " + include + " (" + why + ")");
                } else if (m[1] == "\"" && fs::exists(root / "src" / include)) {
                    // Only quoted includes found under src are followed; <cmath> is passed over.
                    // The chain grows at each step, giving for example "src/calc/netfinal.cpp ->
                    // src/calc/netsheet.h -> src/common/texthelpers.h declares QLineEdit (a widget
                    // class)".
                    check("src/" + include, chain + file + " -> ");
                }
            } else if (std::regex_search(line, m, forwardWidget) && kWidgetClasses.count(m[1])) {
                violations.push_back(chain + file + " declares " + std::string(m[1]) + " (a widget class)");
            }
        }
    }
};

std::vector<std::string> engineLineViolations(const fs::path& root)
{
    Checker checker{root, {}, {}};
    for (const char* folder : {"src/calc", "src/db", "src/master"}) {
        // directory_iterator throws on a missing folder, and the temporary tree of the second test
        // has no src/master.
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            // isEngineFile compares whole folder names such as "src/calc", so the root has to be
            // stripped first.
            const fs::path relative = fs::relative(entry.path(), root);
            if (isEngineFile(relative))
                checker.check(relative.generic_string(), "");
        }
    }
    return checker.violations;
}

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // checker reads it.
    std::ofstream(file) << text;
}

TEST(EngineLine, NoEngineFileReachesAWidgetAWindowOrTheProgramState)
{
    const std::vector<std::string> violations = engineLineViolations(PLATE_SOURCE_DIR);
    for (const std::string& v : violations)
        ADD_FAILURE() << v;
    EXPECT_TRUE(violations.empty());
}

TEST(EngineLine, IncludesReachedThroughProjectHeadersCount)
{
    const fs::path root = fs::temp_directory_path() / "engine_line_test";
    // Files left by an interrupted run would otherwise be checked too and change the count.
    fs::remove_all(root);
    write(root / "src/calc/netfinal.cpp", "#include \"calc/netsheet.h\"\n#include <cmath>\n");
    write(root / "src/calc/netsheet.h", "#include \"common/texthelpers.h\"\n");
    write(root / "src/common/texthelpers.h", "class QLineEdit;\nvoid SelektujTekst(QLineEdit* box);\n");
    write(root / "src/calc/grossup.cpp", "#include \"app/programstate.h\"\n");
    write(root / "src/db/radnici.cpp", "#include <QtWidgets/QLabel>\n");
    // This file and calccontext.cpp below hold forbidden includes but lie outside the engines, so
    // they must add nothing to the result.
    write(root / "src/calc/frmObracunJed.cpp", "#include <QtWidgets/QLabel>\n#include \"app/programstate.h\"\n");
    write(root / "src/calc/calccontext.cpp", "#include \"app/programstate.h\"\n");
    // The included header is never created here: the name alone decides, before any look at the
    // disk.
    write(root / "src/calc/deductions.cpp", "#include \"master/frmObustaveMEsec.h\"\n");

    // Each crossing once, named with the file that crosses (the visiting
    // order decides through which engine file a shared header is reached).
    const std::vector<std::string> violations = engineLineViolations(root);
    const char* const expected[] = {
        "src/calc/deductions.cpp includes master/frmObustaveMEsec.h (a window header)",
        "src/calc/grossup.cpp includes app/programstate.h (a header of the program",
        "src/common/texthelpers.h declares QLineEdit (a widget class)",
        "src/db/radnici.cpp includes QtWidgets/QLabel (a widget header)",
    };
    // Together with the count of one for each text below, this rules out any extra violation.
    EXPECT_EQ(violations.size(), std::size(expected));
    for (const char* e : expected) {
        EXPECT_EQ(std::count_if(violations.begin(), violations.end(),
                                [e](const std::string& v) { return v.find(e) != std::string::npos; }),
                  1)
            << e;
    }
    fs::remove_all(root);
}

}  // namespace
