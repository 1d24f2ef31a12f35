// The shared test environment with one connection kept open, and a reader of whole rows as text.
#pragma once

#include "Database.h"
#include "Recordset.h"
#include "TestEnv.h"

#include <QStringList>

#include <memory>
#include <string>

class BaseTemporal {
public:
    BaseTemporal() : base_(env_.open()) {}

    TestEnv &env() { return env_; }
    db::Database &base() { return *base_; }
    void cierra() { base_.reset(); }

    // Every row of a query, each as its columns' texts joined by "|", in the query's order.
    QStringList filas(const std::string &select, const db::Params &params = {})
    {
        QStringList out;
        db::Recordset rs = base_->openRecordset(select, db::RecordsetType::Snapshot, params);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campos << QString::fromStdString(rs.field(i).toString());
            out << campos.join('|');
        }
        return out;
    }

    std::string texto(const std::string &select, const db::Params &params = {})
    {
        return base_->scalar(select, params).toString();
    }

private:
    TestEnv env_{"DEMO", TestEnv::Rows::Reference};
    std::unique_ptr<db::Database> base_;
};
