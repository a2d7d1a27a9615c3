#pragma once
// How a window reaches the databases of the open firm. Both are nullptr while
// no firm is open (before the main window's load, after its unload).
class Database;

// The firm's payroll database (plate.mdb).
Database* bazaPlate();
// The firm's company database (tardralen.mdb).
Database* bazaPreduzeca();
