// The host's reference rows: parameter kinds "044", "058", "059", "896", the message texts, the send
// state and the location catalogue.
#include "Host.h"
#include "HostMessages.h"

#include "Database.h"

#include <string>
#include <vector>

namespace host {

namespace {

// A fixed-position record of blanks with fields written at 1-based positions.
class Record {
public:
    explicit Record(size_t width) : text_(width, ' ') {}
    Record &put(size_t position, const std::string &field)
    {
        text_.replace(position - 1, field.size(), field);
        return *this;
    }
    const std::string &text() const { return text_; }

private:
    std::string text_;
};

struct DocumentType {
    const char *code;
    const char *description;   // at most 30 characters
    const char *shortName;     // at most 12 characters, printed on the proof of submission
    const char *length;        // two digits: the exact or the greatest length of the number
    bool queryScreen;          // offered by the query by identity document
    const char *order;         // two digits: order in the query screens' lists
    char tipoDato;             // '0': letters and digits; otherwise digits only
    char tipoLongitud;         // '0': up to `length` characters; otherwise exactly `length`
};

// The RUC row is the programs' built-in record except that its number must have exactly 11 digits.
const DocumentType documentTypes[] = {
    {"-", "SIN DOCUMENTO", "SIN DOC.", "08", false, "08", '5', '1'},
    {"0", "OTROS TIPOS DE DOCUMENTOS", "OTROS", "15", false, "07", '0', '0'},
    {"1", "LIBRETA ELECTORAL O DNI", "L.E./DNI", "08", true, "02", '5', '1'},
    {"2", "CARNET FUERZAS POLICIALES", "CARNET FF.PP", "12", true, "05", '0', '0'},
    {"3", "CARNET FUERZAS ARMADAS", "CARNET FF.AA", "12", true, "06", '0', '0'},
    {"4", "CARNET DE EXTRANJERIA", "CARNET EXT.", "12", true, "03", '0', '0'},
    {"6", "REG. UNICO DE CONTRIBUYENTES", "RUC", "11", true, "01", '5', '1'},
    {"7", "PASAPORTE", "PASAPORTE", "12", true, "04", '0', '0'},
};

// Layout of a "044" record: 130 characters, screen flags at 49-54 and 59-82 (76 is the query by
// identity document), display order at 56-57, data and length kinds at 128 and 130.
std::string funcion044(const DocumentType &t)
{
    std::string screens = "000001000001100111011111";   // positions 59 to 82
    screens[76 - 59] = t.queryScreen ? '1' : '0';
    return Record(130)
        .put(1, t.description)
        .put(32, t.shortName)
        .put(46, t.length)
        .put(49, "000110")
        .put(56, t.order)
        .put(59, screens)
        .put(126, "0")
        .put(128, std::string(1, t.tipoDato))
        .put(130, std::string(1, t.tipoLongitud))
        .text();
}

// Street types: the lease dialog selects a stored code again by list position, so the n-th row
// has the code n. Descriptions carry no trailing blanks: the list's trimmed text is looked up.
const char *const streetTypes[] = {
    "AVENIDA", "JIRON", "CALLE", "PASAJE", "ALAMEDA", "MALECON", "OVALO", "PARQUE", "PLAZA",
    "CARRETERA", "BLOCK", "(BLANCO INTENCIONAL)",
};

// Zone types, numbered the same way. The twelfth is what the lease dialog takes when no zone is
// given; its leading blank marks "no zone".
const char *const zoneTypes[] = {
    "URBANIZACION", "PUEBLO JOVEN", "UNIDAD VECINAL", "CONJUNTO HABITACIONAL", "ASENTAMIENTO HUMANO",
    "COOPERATIVA", "RESIDENCIAL", "ZONA INDUSTRIAL", "GRUPO", "CASERIO", "FUNDO", " SIN ZONA",
};

// Person types: each description begins with its code, which the dialogs read back from it.
const char *const personTypes[][2] = {
    {"01", "01 PERSONA NATURAL"},
    {"02", "02 PERSONA JURIDICA"},
    {"03", "03 SUCESION INDIVISA"},
    {"04", "04 ADQUIRENTE - TICKET"},
    {"07", "07 PARTICIPE SIN DOCUMENTO"},
};

// A small location catalogue: a few districts of several departments, some of them in the
// Amazon region or the border zone.
struct Location {
    const char *code;
    const char *department, *province, *district;
    int amazon, border;
};
const Location locations[] = {
    {"040101", "AREQUIPA", "AREQUIPA", "AREQUIPA", 0, 0},
    {"040103", "AREQUIPA", "AREQUIPA", "CAYMA", 0, 0},
    {"040401", "AREQUIPA", "CASTILLA", "APLAO", 0, 0},
    {"080101", "CUSCO", "CUSCO", "CUSCO", 0, 0},
    {"080108", "CUSCO", "CUSCO", "WANCHAQ", 0, 0},
    {"150101", "LIMA", "LIMA", "LIMA", 0, 0},
    {"150122", "LIMA", "LIMA", "MIRAFLORES", 0, 0},
    {"150130", "LIMA", "LIMA", "SAN BORJA", 0, 0},
    {"150131", "LIMA", "LIMA", "SAN ISIDRO", 0, 0},
    {"150501", "LIMA", "CAÑETE", "SAN VICENTE DE CAÑETE", 0, 0},
    {"160101", "LORETO", "MAYNAS", "IQUITOS", 1, 0},
    {"160108", "LORETO", "MAYNAS", "PUNCHANA", 1, 0},
    {"160201", "LORETO", "ALTO AMAZONAS", "YURIMAGUAS", 1, 0},
    {"230101", "TACNA", "TACNA", "TACNA", 0, 1},
    {"240101", "TUMBES", "TUMBES", "TUMBES", 0, 1},
    {"250101", "UCAYALI", "CORONEL PORTILLO", "CALLERIA", 1, 1},
};

std::string twoDigits(size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

void seedReferenceRows(db::Database &db)
{
    db::Transaction tx(db);
    const std::string insertParam = "INSERT INTO param (numero, argumento, funcion, Correl_param) VALUES (?, ?, ?, '')";
    for (const DocumentType &t : documentTypes) db.execute(insertParam, {"044", t.code, funcion044(t)});
    for (size_t i = 0; i < std::size(streetTypes); ++i) db.execute(insertParam, {"058", twoDigits(i + 1), streetTypes[i]});
    for (size_t i = 0; i < std::size(zoneTypes); ++i) db.execute(insertParam, {"059", twoDigits(i + 1), zoneTypes[i]});
    for (const auto &p : personTypes) db.execute(insertParam, {"896", p[0], p[1]});

    for (const Location &l : locations)
        db.execute("INSERT INTO Ubigeo (codigo, departamento, provincia, distrito, amazonia, frontera)"
                   " VALUES (?, ?, ?, ?, ?, ?)",
                   {l.code, l.department, l.province, l.district, l.amazon, l.border});

    for (const Message &m : messageTexts())
        db.execute("INSERT INTO error (CodError, DescError) VALUES (?, ?)", {m.code, m.text});

    db.execute("INSERT INTO envio_t (formulario, tabla_o, c_estado) VALUES (?, 'CAB', '1')", {Formulario});
    tx.commit();
}

void seedHostRows(db::Database &db)
{
    seedReferenceRows(db);
    seedDemoRows(db);
}

} // namespace host
