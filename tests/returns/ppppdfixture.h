#pragma once
// Rows and header of a PPP-PD return for the tests, and a check of the XML
// file's shape against the element table of the format.
#include "returns/ppppdxml.h"
#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <vector>

namespace ppppdtest {

// 25 cells: column 0 the number, the others as given from column 1 on.
QStringList row(int number, const QStringList& fromColumn1);

// The fixture month: three rows, the second unticked; a final calculation.
PPPPDHeader header();
std::vector<PPPPDRow> rows();

// `count` ticked rows, gross 1 each, numbered 1..count.
std::vector<PPPPDRow> manyRows(int count);

QByteArray golden(const char* name);
QByteArray readFile(const QString& path);

// Problems found: namespaces, every container's children in the table's
// order, a line per element, CR LF line ends. Empty when the file is right.
QStringList structureProblems(const QByteArray& xml);
// The texts of the elements named `name`, in document order.
QStringList values(const QByteArray& xml, const QString& name);

}  // namespace ppppdtest
