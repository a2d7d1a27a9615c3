#pragma once
// Registers the Treasury window, which the menu item "TREZOR - Zahtev" opens.
void registerTreasuryWindows();
