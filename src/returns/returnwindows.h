#pragma once
// Registers the return windows and their menu actions.
void registerReturnWindows();
