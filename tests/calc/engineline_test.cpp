// The engines (sheets, calculations, deductions, record modules, lists,
// postings, printouts, files) run without any window: none of their files may
// reach a widget header, a window header, the window side of a folder or the
// program state, directly or through the project headers they include. The
// build runs the same check before it compiles an engine library.
#include "engineline.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(EngineLine, NoEngineFileReachesAWidgetAWindowOrTheProgramState)
{
    const std::set<std::string> engines = engineline::readList(PLATE_ENGINE_LIST);
    // Every folder with engines is covered, not only the calculations.
    for (const char* folder : {"platform", "common", "db", "contracts", "master", "calc", "payroll", "payments",
                               "returns"}) {
        const std::string prefix = std::string("src/") + folder + "/";
        EXPECT_TRUE(std::any_of(engines.begin(), engines.end(),
                                [&prefix](const std::string& f) { return f.rfind(prefix, 0) == 0; }))
            << folder;
    }
    const std::vector<std::string> violations = engineline::violations(PLATE_SOURCE_DIR, engines);
    for (const std::string& v : violations)
        ADD_FAILURE() << v;
    EXPECT_TRUE(violations.empty());
}

TEST(EngineLine, IncludesReachedThroughProjectHeadersCount)
{
    const fs::path root = fs::temp_directory_path() / "engine_line_test";
    fs::remove_all(root);
    write(root / "src/calc/netfinal.cpp", "#include \"calc/netsheet.h\"\n#include <cmath>\n");
    write(root / "src/calc/netsheet.h", "#include \"common/texthelpers.h\"\n");
    write(root / "src/common/texthelpers.h", "class QLineEdit;\nvoid SelektujTekst(QLineEdit* box);\n");
    write(root / "src/calc/grossup.cpp", "#include \"app/programstate.h\"\n");
    write(root / "src/db/radnici.cpp", "#include <QtWidgets/QLabel>\n");
    write(root / "src/calc/frmObracunJed.cpp", "#include <QtWidgets/QLabel>\n#include \"app/programstate.h\"\n");
    write(root / "src/calc/calccontext.cpp", "#include \"app/programstate.h\"\n");
    write(root / "src/calc/deductions.cpp", "#include \"master/frmObustaveMEsec.h\"\n");
    // An engine that takes a header of its folder's window side.
    write(root / "src/payroll/runlist.cpp", "#include \"payroll/runlistwindow.h\"\n");
    write(root / "src/payroll/runlistwindow.h", "#include <QtCore/QString>\n");
    const std::set<std::string> engines = {"src/calc/netfinal.cpp", "src/calc/netsheet.h",  "src/common/texthelpers.h",
                                           "src/calc/grossup.cpp",  "src/db/radnici.cpp",   "src/calc/deductions.cpp",
                                           "src/payroll/runlist.cpp"};

    // Each crossing once, named with the file that crosses (the visiting
    // order decides through which engine file a shared header is reached).
    // The window files (frmObracunJed, calccontext) are not engines.
    const std::vector<std::string> violations = engineline::violations(root, engines);
    const char* const expected[] = {
        "src/calc/deductions.cpp includes master/frmObustaveMEsec.h (a window header)",
        "src/calc/grossup.cpp includes app/programstate.h (a header of the program",
        "src/common/texthelpers.h declares QLineEdit (a widget class)",
        "src/db/radnici.cpp includes QtWidgets/QLabel (a widget header)",
        "src/payroll/runlist.cpp includes payroll/runlistwindow.h (a header of the window side)",
    };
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
