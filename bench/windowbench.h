#pragma once
// The program around a child window for the benchmarks that drive a window
// as a user does: a base folder of its own, dialogs answered by a script, a
// fresh program state and a main window's area for the child windows. All
// of it is undone when it ends; the payroll database given to the program
// state is closed then.
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "platform/messages.h"
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <cstdio>
#include <functional>

class WindowBench {
public:
    WindowBench()
    {
        qputenv("DRALEN_HOME", base.path().toUtf8());
        setMessageService(&ui);
        programState().reset();
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        WindowRegistry::clear();
        WindowRegistry::setMdiArea(area);
    }
    ~WindowBench()
    {
        WindowRegistry::clear();
        WindowRegistry::setMdiArea(nullptr);
        programState().reset();
        setMessageService(nullptr);
        qunsetenv("DRALEN_HOME");
    }
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    QTemporaryDir base;
    ScriptedMessageService ui;
    QMainWindow main;
};

// Runs a batch through its window (`run`: seconds for a month of n
// employees, negative when it failed) for 1,000 and 3,000 employees, which
// shows how it grows, and for `employees`, against the run without the
// window. False when a run failed.
inline bool printWindowRuns(const std::function<double(int)>& run, int employees, double windowFree)
{
    const double small = run(1000);
    const double medium = run(3000);
    std::printf("Batch through the window: 1,000 employees %.3f s, 3,000 employees %.3f s (%.2fx for 3x)\n", small,
                medium, medium / small);
    const double s = run(employees);
    std::printf("Batch through the window of %d employees: %.3f s, %.2fx the run without it (goals 2 s, 1.3x)\n",
                employees, s, windowFree > 0 ? s / windowFree : 0.0);
    return small > 0 && medium > 0 && s > 0;
}
