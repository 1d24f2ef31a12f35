// The consolidated report: a page header, the declarant's number and name, and the rows of the
// consolidated-totals screen as they are shown (description, amount, count).
#pragma once

#include <string>
#include <vector>

// One row of the totals screen as displayed: amount and count carry its grouping and trailing blank.
struct Renglon_Consolidado {
    std::string tipo, monto, registros;
};
