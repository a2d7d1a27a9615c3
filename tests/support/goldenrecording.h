#pragma once
// A recorded printout compared with a golden file: every text with its
// anchor (left, centre or right end, to 0.01 mm), size and bold, every line
// and picture, page by page. PLATE_UPDATE_GOLDEN=1 writes the file instead.
#include "platform/printer.h"
#include <QtCore/QString>

void expectGoldenRecording(const RecordingPrinterBackend& r, const QString& file);
