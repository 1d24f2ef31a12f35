// SQL functions of the program's own, registered on a connection: a row's value computed by
// the program's rules inside a statement, so that a statement can write many rows at once.
#include "Database.h"
#include "Internal.h"

#include <sqlite3.h>

namespace db {

namespace {

using Funcion = std::function<Value(const std::vector<Value> &)>;

// An argument as a statement's column would give it.
Value valueOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
    case SQLITE_NULL: return Value();
    default: {
        auto p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return Value(std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v))));
    }
    }
}

void call(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto &f = *static_cast<const Funcion *>(sqlite3_user_data(context));
    std::vector<Value> args;
    args.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(valueOf(argv[i]));
    try {
        const Value r = f(args);
        const auto &raw = r.raw();
        if (r.isNull()) sqlite3_result_null(context);
        else if (auto p = std::get_if<std::int64_t>(&raw)) sqlite3_result_int64(context, *p);
        else if (auto p = std::get_if<double>(&raw)) sqlite3_result_double(context, *p);
        else if (auto p = std::get_if<std::string>(&raw))
            sqlite3_result_text(context, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
    } catch (const std::exception &e) {
        // The statement fails with the function's message and writes nothing more.
        sqlite3_result_error(context, e.what(), -1);
    }
}

void destroy(void *f) { delete static_cast<Funcion *>(f); }

} // namespace

void Database::defineFunction(const std::string &name, std::function<Value(const std::vector<Value> &)> f)
{
    // Defined once per connection: the engine refuses to replace a function while a statement
    // of the connection (a grid's open page) is running.
    if (!functions_.insert(name).second) return;
    auto *kept = new Funcion(std::move(f));
    const int rc = sqlite3_create_function_v2(handle_, name.c_str(), -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, kept,
                                              call, nullptr, nullptr, destroy);
    if (rc != SQLITE_OK) {
        functions_.erase(name);
        throw detail::fromSqlite(handle_, rc, "function " + name, detail::Op::Other);
    }
}

} // namespace db
