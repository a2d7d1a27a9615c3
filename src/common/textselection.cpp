/*
 * Selects from position 0 to the text's length; a null box is ignored.
 */
#include "common/textselection.h"
#include <QtWidgets/QLineEdit>

void SelektujTekst(QLineEdit* box)
{
    if (box)
        box->setSelection(0, int(box->text().size()));
}
