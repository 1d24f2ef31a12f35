// A fresh shared database and settings file in a temporary folder, for one test.
#pragma once

#include "Database.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

class TestEnv {
public:
    // What the new database holds besides the schema.
    enum class Rows {
        Host,        // reference rows (parameter types, message texts, send state) and the demo users/taxpayers
        Reference,   // reference rows only: no CLAVES and no Cont rows
        None,        // empty tables
    };

    // Builds the database (a copy of a template made once per test program), the folders RPT, TMP
    // and 9572, and the settings file ZQ000.INI in $WINDIR (set to the temporary folder when unset).
    explicit TestEnv(const std::string &user = "DEMO", Rows rows = Rows::Host);
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    bool isValid() const { return valid_; }

    std::string path() const;      // the program and database folder, ending in "/"
    std::string dbPath() const;    // path() + "ZQ000.MDB"
    std::string iniPath() const;   // the settings file
    std::string user() const { return user_; }

    // Rewrites SysUser in the settings file.
    void setUser(const std::string &user);
    // Writes one key of section [Options] (an empty value leaves the key present and empty).
    void setSetting(const std::string &key, const std::string &value);

    // A new connection to the database.
    std::unique_ptr<db::Database> open() const;
    // One statement on a connection of its own; returns the rows affected.
    int exec(const std::string &sql, const db::Params &params = {}) const;
    // First column of the first row, Null when there is none.
    db::Value scalar(const std::string &sql, const db::Params &params = {}) const;

    // The parameter installer's rows, when a test program has provided the installer:
    //   TestEnv::paramInstaller() = [](db::Database &d) { installer::Instala(d); };
    // Returns false (and changes nothing) when none was provided.
    static std::function<void(db::Database &)> &paramInstaller();
    bool installParams() const;

private:
    QTemporaryDir dir_;
    std::string user_;
    bool valid_ = false;
};
