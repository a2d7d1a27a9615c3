#pragma once
// A month posted through the net-based calculation window, as the menu opens
// it: for the windows that read what the calculations stored.
class ScriptedMessageService;

// A net-based firm paying in two parts, a fixed fund of 176 hours, and the
// rates of March 2024; the calculation window and the menu must be registered.
void setUpNetFirmInTwoParts();
// Opens the calculation window for March 2024 with the advance or the final
// part, posts every employee through its batch and closes it again.
void postNetMarch2024(ScriptedMessageService& ui, bool konacni);
