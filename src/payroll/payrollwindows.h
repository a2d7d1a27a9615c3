#pragma once
// Registers the run-list windows and their menu actions.
void registerPayrollWindows();
