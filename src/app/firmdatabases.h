#pragma once
// How everything reaches the databases of the open firm, opened by the main
// window's load and closed by its unload.
class Database;

// The firm's payroll database (plate.mdb) and company database
// (tardralen.mdb). DbError FileNotFound, with a Serbian sentence, while none
// is open.
Database& bazaPlate();
Database& bazaPreduzeca();

// Whether they are open, for what shows nothing without a firm rather than
// an error.
bool bazaPlateOtvorena();
bool bazaPreduzecaOtvorena();
