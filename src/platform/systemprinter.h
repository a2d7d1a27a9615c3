#pragma once
// The chosen system printer, or a PDF file per document, as the backend of
// every printer without one of its own. It draws through QPrinter, so it
// lives on the window side; the program's application installs it.
void installSystemPrinter();
