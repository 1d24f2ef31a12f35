// Rows kept as read, read beside the window on a connection of their own.
#include "RowsReadAside.h"

#include <chrono>
#include <memory>

namespace db {

RowsReadAside::RowsReadAside(Database &caller, std::string table, std::string where, Params params)
{
    auto begun = std::make_shared<std::promise<void>>();
    std::future<void> started = begun->get_future();
    read_ = std::async(std::launch::async, [this, path = caller.path(), table, where, params, begun]() -> RowsAsRead {
        // The caller goes on once the read holds its view of the database, or once it failed.
        bool told = false;
        auto tell = [&] {
            if (!told) begun->set_value();
            told = true;
        };
        try {
            std::unique_ptr<Database> own = Database::open(path);
            own->interruptWhen(&stop_);
            RowsAsRead rows = RowsAsRead::readDigests(*own, table, where, params, tell);
            tell();
            return rows;
        } catch (...) {
            tell();
            throw;
        }
    });
    started.wait();
    // Failed before it began: the rows are read here, as the caller would have read them.
    if (read_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        try {
            rows_ = read_.get();
        } catch (const DbError &) {
            rows_ = RowsAsRead::readDigests(caller, table, where, params);
        }
    }
}

RowsReadAside::~RowsReadAside()
{
    stop_ = true;
    if (read_.valid()) read_.wait();
}

const RowsAsRead &RowsReadAside::rows()
{
    if (!rows_) rows_ = read_.get();
    return *rows_;
}

} // namespace db
