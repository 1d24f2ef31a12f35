// The stand-in host: the shared database's tables and host rows, the settings file, the demo folder.
#pragma once

#include <string>
#include <vector>

namespace db { class Database; }

namespace host {

// File names the host owns.
inline constexpr const char *SettingsFileName = "ZQ000.INI";
inline constexpr const char *DatabaseFileName = "ZQ000.MDB";
inline constexpr const char *Formulario = "9572";
// Vekt's help file, in the program folder's subfolder "9572": HTML, one section per help topic.
inline constexpr const char *HelpFileName = "VektHelp.htm";
// Beside it, the layouts of the import's sources, in Spanish (UTF-8 text): text files and
// dBASE tables.
inline constexpr const char *TxtLayoutFileName = "txt.lee";
inline constexpr const char *DbfLayoutFileName = "dbf.lee";

// Every table of the shared database, empty, with its keys and column widths.
void createSchema(db::Database &db);

// The host's reference rows: document, street, zone and person types in `param`,
// the texts of table `error`, the send state of the declaration header and the location catalogue.
void seedReferenceRows(db::Database &db);
// The demo users (`CLAVES`) and their taxpayers (`Cont`).
void seedDemoRows(db::Database &db);
// Both of the above: everything the host keeps in a new database.
void seedHostRows(db::Database &db);
// The per-year rules of the rentas of contracts with independent accounting ("899", kind
// "0006"), which the parameter installer does not write; the demo database carries them.
void seedRentasRules(db::Database &db);

// A new database file at `path` with the schema and the host rows. Throws db::DbError.
void createDatabase(const std::string &path);

// Where the settings file goes: $WINDIR when it is set, otherwise `programDir`.
std::string settingsFilePath(const std::string &programDir);
// Writes section [Options] of the settings file at `iniPath`: SysPath and DBPath = `dir`
// (with a trailing "/"), DBName, SysUser and the workgroup's default account.
// Returns false when the file cannot be written.
bool writeSettings(const std::string &iniPath, const std::string &dir, const std::string &user);

// Writes Vekt's help file and the import's two layout files into `programDir` + "9572/" (the
// folder must exist). False when one of them cannot be written.
bool installHelp(const std::string &programDir);

// What "malvorin init DIR" does: DIR with RPT, TMP and 9572 (with the help and layout files), the database ZQ000.MDB (kept
// when it already exists), the settings file, then the parameter installer vekt_par when it
// stands in `programDir` (empty: the folder of the running executable). Throws db::DbError
// when the database cannot be made and std::runtime_error when a folder or the settings
// file cannot be written, or when the parameter installer fails.
void initDemo(const std::string &dir, const std::string &programDir = {});

// A fiscal year a user registered for a declarant in Vekt (a row of `RegDeclarante`), with the
// declarant's name.
struct DeclarantYear {
    int tipDoc = 0;
    std::string docId;
    std::string name;
    std::string periodo;
};

// The declarant-years of form 9572 that `user` registered, the latest year first and, within a
// year, by document number. Throws db::DbError.
std::vector<DeclarantYear> declarantYears(db::Database &db, const std::string &user);

// The 36-character command line of the proof-of-submission generator: document type (2
// digits), document number (15, blank-filled on the right), form (4), year (4) and an
// 11-character request number.
std::string lineaComandoConstancia(int tipDoc, const std::string &docId, const std::string &formulario,
                                   const std::string &ejercicio, long long solicitud);

} // namespace host
