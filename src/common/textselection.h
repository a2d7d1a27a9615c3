#pragma once
// Text selection in an edit box, kept apart from the text helpers so that
// code without windows never reaches a widget.
class QLineEdit;

// Selects the whole text of the box, so typing replaces it.
void SelektujTekst(QLineEdit* box);
