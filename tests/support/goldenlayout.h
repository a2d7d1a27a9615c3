#pragma once
// Recorded printouts compared with golden files: every text with its anchor
// (left, centre or right end, to 0.01 mm), size and bold, every line, box and
// picture, page by page.
#include "platform/printer.h"
#include <QtCore/QString>

// Compares the recording with `file`; PLATE_UPDATE_GOLDEN=1 writes the file.
void expectGoldenLayout(const RecordingPrinterBackend& r, const QString& file);
