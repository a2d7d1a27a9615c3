#pragma once
// Export of any on-screen list to a spreadsheet file in <base>/izvozexcel.
#include <QtCore/QString>

class QAbstractItemModel;

// Row 1 holds the column captions, item n goes to row n + 1, every value as
// the text the list shows; columns past the `kolone`th (52 unless a list asks
// for more) are left out. The file is <base>/izvozexcel/<naziv>.xlsx, the name
// made safe as one file name. Reports its end or its failure itself.
void IzveziUExcel(const QAbstractItemModel& lista, const QString& naziv, int kolone = 52);
