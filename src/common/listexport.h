#pragma once
// Export of any on-screen list to a spreadsheet file in <base>/izvozexcel.
#include <QtCore/QString>

class QAbstractItemModel;

// What a list's model gives as its display text: the text the list shows, or
// the stored (YU-ASCII) form that the list's view converts as it draws.
enum class ListTexts { Shown, Stored };

// Row 1 holds the column captions, item n goes to row n + 1, every value as
// the text the list shows (Serbian letters, never the stored signs); columns
// past the `kolone`th (52 unless a list asks for more) are left out. The file
// is <base>/izvozexcel/<naziv>.xlsx, the name made safe as one file name.
// Reports its end, naming the file written, or its failure itself.
void IzveziUExcel(const QAbstractItemModel& lista, const QString& naziv, ListTexts texts = ListTexts::Shown,
                  int kolone = 52);
