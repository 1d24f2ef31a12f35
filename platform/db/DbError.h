// The one error type of the database layer: the engine number the callers know, with its context.
#pragma once

#include <stdexcept>
#include <string>

namespace db {

// Engine numbers the windows and programs test for.
namespace err {
constexpr int NoCurrentRecord = 3021;     // no current record (EOF/BOF)
constexpr int UpdateWithoutEdit = 3020;   // Update without AddNew or Edit
constexpr int DuplicateKey = 3022;        // duplicate value in a unique index
constexpr int FileNotFound = 3024;        // database file does not exist
constexpr int CannotOpen = 3051;          // locked, or may not be opened
constexpr int FieldTooSmall = 3163;       // text longer than its column
constexpr int RecordDeleted = 3167;       // the current row was deleted
constexpr int SaveLocked = 3186;          // add refused: locked by another user
constexpr int ChangedByOther = 3197;      // row changed by another user since it was read
constexpr int UpdateLocked = 3260;        // update refused: locked by another user
constexpr int NullNotAllowed = 3314;      // required column left Null
constexpr int ValidationRule = 3317;      // a check of the table refused the value
constexpr int ItemNotFound = 3265;        // no such column in the collection
constexpr int NotADatabase = 3343;        // unrecognised database format
constexpr int ReadOnly = 3027;            // the database is read-only
constexpr int DiskFull = 3035;            // no room left on the disk
constexpr int SyntaxError = 3075;         // statement the engine cannot prepare
constexpr int Generic = 3146;             // any other engine failure
} // namespace err

class DbError : public std::runtime_error {
public:
    DbError(int number, std::string description, int sqliteCode = 0, std::string statement = {})
        : std::runtime_error(description), number_(number), sqliteCode_(sqliteCode),
          statement_(std::move(statement)) {}

    int number() const { return number_; }               // engine number (3022, 3051 ...)
    std::string description() const { return what(); }  // engine text
    int sqliteCode() const { return sqliteCode_; }       // extended SQLite result code, 0 if none
    const std::string &statement() const { return statement_; }

private:
    int number_;
    int sqliteCode_;
    std::string statement_;
};

// What keeps the database as a whole from being worked on, rather than one statement for reasons
// of its own: every later statement would fail the same way.
enum class Causa {
    Ninguna,       // the statement's own failure (a key, a missing table ...)
    EnUso,         // another program holds the write lock past the wait
    SoloLectura,   // the file may only be read
    CarpetaSoloLectura,   // the file's folder may only be read: the log files cannot be made there
    NoEsBase,      // the file is empty or no database
    DiscoLleno,    // no room left on the disk
    ErrorDisco,    // the disk failed to read or write
};
Causa causaGeneral(const DbError &e);

// What is wrong, in the user's words, naming the database file; nothing for Causa::Ninguna.
std::string describeCausa(Causa causa, const std::string &archivo);
// What the user does about it before `accion` (lower case, "vuelva a pedir la constancia").
std::string aconsejaCausa(Causa causa, const std::string &accion);

} // namespace db
