#include "app/operators.h"
#include "app/application.h"
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application, so tests see what an escaped exception does there.
    PlateApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Operators::useSmallestHashCostForTests();
    return RUN_ALL_TESTS();
}
