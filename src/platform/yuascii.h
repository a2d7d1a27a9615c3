#pragma once
// Stored texts use 7-bit YU-ASCII: [ \ ] ^ @ { | } ~ ` stand for
// Š Đ Ć Č Ž š đ ć č ž. Convert at the edge: shown and printed texts go
// to Unicode, typed texts back to the stored form.
#include <QtCore/QString>

QString yuToUnicode(const QString& stored);
QString unicodeToYu(const QString& typed);

// The plain Latin spelling of one YU-ASCII sign ("\\" is "Dj", "^" is "C");
// empty when c is not one.
QString yuSignToLatin(QChar c);

// The upper case of a stored text for comparisons without regard to case:
// a to z and the five lower-case signs ({ | } ~ `) become their capitals, so
// "|uri}" (đurić) and "\URI]" (ĐURIĆ) are the same name. The same folding
// is the SQL function yuupper() of every database the program opens.
QString yuUpper(const QString& stored);
