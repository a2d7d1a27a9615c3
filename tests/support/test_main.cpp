#include "app/operators.h"
#include "app/application.h"
#include <QtCore/QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The smallest screen the program is made for: 1280 x 800.
    QTemporaryFile screens;
    if (screens.open()) {
        screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 800,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The program's own application, so tests see what an escaped exception does there.
    PlateApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Operators::useSmallestHashCostForTests();
    return RUN_ALL_TESTS();
}
