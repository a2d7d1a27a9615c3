#pragma once
// The ledger's windows: the run list's posting window and the gross
// recapitulation by accounts.
#include <QtCore/QString>
#include <memory>

class Database;

void registerLedgerWindows();

// TvSheme2.mdb of the working year's folder, opened read-only for one step;
// DbError FileNotFound when it is not there (nothing is created).
std::unique_ptr<Database> openTvSheme();
