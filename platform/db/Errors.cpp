// Maps SQLite failures to the engine numbers the programs know, and the statement wrapper.
#include "Internal.h"

#include "Database.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace db::detail {

// Reads only the first word after leading blanks, upper-cased, so " with x as (...)" gives Read
// and "insert" gives Insert; text that opens with a comment or a symbol gives an empty word and so
// Other. REPLACE counts as Insert so that a lock on it reports the save number rather than the
// update one.
Op opOf(const std::string &sql)
{
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    std::string word;
    while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
    if (word == "INSERT" || word == "REPLACE") return Op::Insert;
    if (word == "UPDATE") return Op::Update;
    if (word == "DELETE") return Op::Delete;
    if (word == "SELECT" || word == "WITH") return Op::Read;
    if (word == "BEGIN" || word == "COMMIT" || word == "ROLLBACK" || word == "SAVEPOINT" || word == "RELEASE" || word == "END")
        return Op::Transaction;
    return Op::Other;
}

namespace {
// Empty when there is no handle or the engine gives no name for the main file, so the messages
// still read, with '' for the file.
std::string fileOf(sqlite3 *h)
{
    const char *f = h ? sqlite3_db_filename(h, "main") : nullptr;
    return f ? f : "";
}

// Said in the user's words with the file it concerns: the engine's own text is English.
DbError diskFull(sqlite3 *h, int ext, const std::string &sql)
{
    return DbError(err::DiskFull, describeCausa(Causa::DiscoLleno, fileOf(h)), ext, sql);
}
} // namespace

// The engine's own text is English and never reaches the user: each failure is said in Spanish,
// with the name of the table or column a statement lacks, and the engine's code for any other.
DbError fromSqlite(sqlite3 *h, int rc, const std::string &sql, Op op)
{
    // The extended code is taken only when its low byte agrees with `rc`; otherwise the
    // connection's last error belongs to some other call and `rc` itself is used, so the switch
    // and the stored code always describe the same failure.
    int ext = h ? sqlite3_extended_errcode(h) : rc;
    if ((ext & 0xFF) != (rc & 0xFF)) ext = rc;
    std::string msg = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
    auto error = [&](int number, const std::string &text) { return DbError(number, text, ext, sql); };
    // The name after "no such table: " and the like, quoted.
    auto named = [&](const std::string &prefix) { return " '" + msg.substr(prefix.size()) + "'"; };
    // Cases are chosen on the primary code (low byte); the extended code only refines a case, for
    // example SQLITE_CONSTRAINT_UNIQUE against SQLITE_CONSTRAINT_NOTNULL.
    switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
        if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY)
            return error(err::DuplicateKey, "No se realizaron los cambios: crearían valores duplicados en el índice o clave principal");
        if (ext == SQLITE_CONSTRAINT_NOTNULL)
            return error(err::NullNotAllowed, "El campo no puede contener un valor Null");
        // The engine's message for a failed CHECK ends with ": " and the constraint's name, so a
        // check whose name starts with w_ is reported as text too long for its column; any other
        // check is a validation rule.
        if (ext == SQLITE_CONSTRAINT_CHECK && msg.find(": w_") != std::string::npos)
            return error(err::FieldTooSmall, "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar");
        return error(err::ValidationRule, "Una regla de validación de la tabla impide guardar el valor");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Which lock number a busy engine gives depends on what was attempted: opening gives 3051,
        // an INSERT or REPLACE 3186, and anything else, reads included, 3260.
        if (op == Op::Open) return error(err::CannotOpen, "La base de datos está bloqueada o no se puede abrir");
        if (op == Op::Insert) return error(err::SaveLocked, "No se pudo guardar: bloqueado por otro usuario");
        return error(err::UpdateLocked, "No se pudo actualizar: bloqueado por otro usuario");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return error(err::CannotOpen, "La base de datos está bloqueada o no se puede abrir");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return error(err::NotADatabase, describeCausa(Causa::NoEsBase, fileOf(h)));
    case SQLITE_READONLY:
        // A folder where the log files cannot be made, or the file itself.
        return error(err::ReadOnly, describeCausa(ext == SQLITE_READONLY_DIRECTORY ? Causa::CarpetaSoloLectura
                                                                                    : Causa::SoloLectura,
                                                  fileOf(h)));
    case SQLITE_FULL:
        return diskFull(h, ext, sql);
    case SQLITE_IOERR: {
        // A file that reached the size the system allows it fails like a full disk.
        const int sistema = h ? sqlite3_system_errno(h) : 0;
        // ENOSPC and EFBIG are both reported as a full disk with number 3035, though the stored
        // code stays the I/O one; causaGeneral relies on that number for the same reason.
        if (sistema == ENOSPC || sistema == EFBIG || errno == ENOSPC || errno == EFBIG) return diskFull(h, ext, sql);
        return DbError(err::Generic, describeCausa(Causa::ErrorDisco, fileOf(h)), ext, sql);
    }
    default:
        break;
    }
    // Reached only for failures that no case above returned. The message is matched by its English
    // prefix, and named() quotes what follows it: "no such column: precio" becomes " 'precio'".
    static const std::string noTable = "no such table: ", noColumn = "no such column: ";
    if (msg.rfind(noTable, 0) == 0)
        return error(3078, "No se encuentra la tabla o consulta de entrada" + named(noTable));
    if (msg.rfind(noColumn, 0) == 0)
        return error(err::ItemNotFound, "Elemento no encontrado en esta colección:" + named(noColumn));
    if (msg.find("syntax error") != std::string::npos)
        return error(err::SyntaxError, "Error de sintaxis en la instrucción SQL");
    // The last resort carries the extended code in its text, so two different failures never read
    // the same.
    return error(err::Generic, "Error del motor de base de datos (código " + std::to_string(ext) + ")");
}

} // namespace db::detail

namespace db {

Causa causaGeneral(const DbError &e)
{
    // Tested before the code because a disk-full error made from SQLITE_IOERR (ENOSPC, EFBIG)
    // still carries the I/O code, which would otherwise give ErrorDisco.
    if (e.number() == err::DiskFull) return Causa::DiscoLleno;
    switch (e.sqliteCode() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Causa::EnUso;
    case SQLITE_READONLY:
        // Only the exact READONLY_DIRECTORY code is a folder problem; every other read-only
        // variant is the file's.
        return e.sqliteCode() == SQLITE_READONLY_DIRECTORY ? Causa::CarpetaSoloLectura : Causa::SoloLectura;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Causa::NoEsBase;
    case SQLITE_FULL: return Causa::DiscoLleno;
    case SQLITE_IOERR: return Causa::ErrorDisco;
    default: return Causa::Ninguna;
    }
}

namespace {
// The folder that holds the file and the file's own name, as the path gives them.
std::string carpetaDe(const std::string &archivo)
{
    const std::string carpeta = std::filesystem::path(archivo).parent_path().string();
    // A bare name such as "datos.db" has an empty parent, so "." is named as its folder.
    return carpeta.empty() ? "." : carpeta;
}
std::string nombreDe(const std::string &archivo) { return std::filesystem::path(archivo).filename().string(); }
} // namespace

std::string describeCausa(Causa causa, const std::string &archivo)
{
    const std::string base = "la base de datos '" + archivo + "'";
    switch (causa) {
    case Causa::EnUso:
        return "La base de datos '" + archivo + "' está en uso: otro programa la está modificando (una importación, "
               "por ejemplo).";
    case Causa::SoloLectura: return "No se puede escribir en " + base + ": es de sólo lectura.";
    case Causa::CarpetaSoloLectura:
        return "No se puede trabajar con " + base + ": su carpeta '" + carpetaDe(archivo) +
               "' es de sólo lectura, y en ella se crean los archivos de registro de la base de datos (" +
               nombreDe(archivo) + "-wal y " + nombreDe(archivo) + "-shm).";
    case Causa::NoEsBase:
        return "Formato de base de datos no reconocido: el archivo '" + archivo + "' está vacío o no es una base de datos.";
    case Causa::DiscoLleno: return "El disco está lleno: no se pudo escribir en " + base + ".";
    case Causa::ErrorDisco: return "Error de lectura o escritura en el disco de " + base + ".";
    case Causa::Ninguna: break;
    }
    return {};
}

namespace {
// "y" joins the advice to the action, "e" before a word that starts with the sound of i ("e
// intente"), as Spanish writes it; a diphthong after "hi" keeps "y" ("y hierro").
std::string conjuncion(const std::string &accion)
{
    auto empieza = [&](const char *s) { return accion.rfind(s, 0) == 0; };
    // The prefixes are compared as bytes, so the accented ones match their UTF-8 encoding.
    // "intente" and "hice" give "e"; "hielo" starts with "hie", a diphthong, and gives "y", as
    // does any word that starts with another letter.
    const bool sonidoI = empieza("i") || empieza("I") || empieza("í") || empieza("Í") ||
                         ((empieza("hi") || empieza("Hi") || empieza("hí") || empieza("Hí")) &&
                          !(empieza("hia") || empieza("hie") || empieza("hio") || empieza("hiu")));
    return sonidoI ? "e" : "y";
}
} // namespace

std::string aconsejaCausa(Causa causa, const std::string &accion)
{
    switch (causa) {
    case Causa::EnUso: {
        // The action becomes the sentence's opening, so only its first byte is upper-cased; the
        // appended text keeps `frase` from ever being empty, so index 0 is always valid.
        std::string frase = accion + " cuando ese programa haya terminado.";
        frase[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(frase[0])));
        return frase;
    }
    case Causa::SoloLectura:
        return "Dé permiso de escritura sobre el archivo y su carpeta, " + conjuncion(accion) + " " + accion + ".";
    case Causa::CarpetaSoloLectura:
        return "Dé permiso de escritura sobre esa carpeta, donde se crean los archivos de registro, " +
               conjuncion(accion) + " " + accion + ".";
    case Causa::NoEsBase: return "Restaure la base de datos del Malvorin " + conjuncion(accion) + " " + accion + ".";
    case Causa::DiscoLleno: return "Libere espacio en el disco " + conjuncion(accion) + " " + accion + ".";
    case Causa::ErrorDisco: return "Revise el disco " + conjuncion(accion) + " " + accion + ".";
    case Causa::Ninguna: break;
    }
    // Causa::Ninguna, and any value the switch does not name, gives an empty string, just as
    // describeCausa does.
    return {};
}

} // namespace db

namespace db::detail {

// Only a statement built from a Database has db_ set; one built from a bare handle skips the
// transaction check and the recording of failures in step().
Stmt::Stmt(Database &db, const std::string &sql) : Stmt(db.handle(), sql) { db_ = &db; }

Stmt::Stmt(sqlite3 *h, const std::string &sql) : h_(h), sql_(sql)
{
    int rc = sqlite3_prepare_v2(h, sql.c_str(), static_cast<int>(sql.size()), &s_, nullptr);
    if (rc != SQLITE_OK) {
        DbError e = fromSqlite(h, rc, sql, opOf(sql));
        // The engine may leave a partial statement on failure; it is finalized here because the
        // destructor never runs for a constructor that throws.
        sqlite3_finalize(s_);
        s_ = nullptr;
        throw e;
    }
    // Text with no statement in it (empty, blanks, a comment) prepares to nothing: an error here,
    // never a statement that later steps through a null handle.
    if (!s_) throw DbError(err::Generic, "La instrucción SQL está vacía", SQLITE_MISUSE, sql);
}

Stmt::~Stmt() { sqlite3_finalize(s_); }

void Stmt::bind(int index, const Value &v)
{
    int rc = SQLITE_OK;
    const auto &r = v.raw();
    if (v.isNull()) rc = sqlite3_bind_null(s_, index);
    else if (auto p = std::get_if<std::int64_t>(&r)) rc = sqlite3_bind_int64(s_, index, *p);
    else if (auto p = std::get_if<double>(&r)) rc = sqlite3_bind_double(s_, index, *p);
    else if (auto p = std::get_if<std::string>(&r))
        rc = sqlite3_bind_text(s_, index, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) throw fromSqlite(h_, rc, sql_, Op::Other);
}

void Stmt::bindAll(const std::vector<Value> &values)
{
    // The count must match exactly in both directions: a statement with two "?" given three values
    // fails with "se esperaban 2 y se recibieron 3", before anything is bound. Binding then runs
    // with 1-based indices.
    int expected = sqlite3_bind_parameter_count(s_);
    if (expected != static_cast<int>(values.size()))
        throw DbError(err::Generic, "Número de parámetros incorrecto: se esperaban " + std::to_string(expected) +
                                        " y se recibieron " + std::to_string(values.size()), 0, sql_);
    for (size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i) + 1, values[i]);
}

bool Stmt::step(Op op)
{
    // Runs before each step, so a statement on a transaction the engine has already ended raises
    // that ending error instead of running on its own.
    if (db_) db_->checkTransaction(sql_);
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error is built before the reset, while the connection's last error still belongs to this
    // step; the reset then lets the statement be stepped again.
    DbError e = fromSqlite(h_, rc, sql_, op);
    sqlite3_reset(s_);
    if (db_) db_->noteFailure(e);
    throw e;
}

Value Stmt::column(int i) const
{
    switch (sqlite3_column_type(s_, i)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(s_, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(s_, i));
    case SQLITE_NULL: return Value();
    default: {
        // Text and blobs both come back as strings. The length is asked for after
        // sqlite3_column_text so that it is the length of that text, and embedded zero bytes are
        // kept.
        auto p = reinterpret_cast<const char *>(sqlite3_column_text(s_, i));
        return Value(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s_, i))));
    }
    }
}

int Stmt::columnCount() const { return sqlite3_column_count(s_); }
std::string Stmt::columnName(int i) const { const char *n = sqlite3_column_name(s_, i); return n ? n : ""; }
const char *Stmt::originName(int i) const { return sqlite3_column_origin_name(s_, i); }
const char *Stmt::tableName(int i) const { return sqlite3_column_table_name(s_, i); }

// Embedded double quotes are doubled: a"b becomes "a""b", so any name can be used as an identifier
// in SQL.
std::string quoteIdentifier(const std::string &name)
{
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

} // namespace db::detail
