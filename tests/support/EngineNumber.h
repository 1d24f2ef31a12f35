// The engine number of the database error a call raises, 0 when it raises none.
#pragma once

#include "DbError.h"

#include <functional>

inline int engineNumberOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const db::DbError &e) {
        return e.number();
    }
    return 0;
}
