#pragma once
// Registers the other-income order windows with the window registry.
void registerOtherIncomeWindows();
