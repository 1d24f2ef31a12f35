// Registration of a spooled report in table SPOOL.
#include "Spool.h"

#include "Reloj.h"
#include "Value.h"
#include "VbRuntime.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace reportes {

namespace {

// A maximum read back as a whole number: Null counts 0, a text that is no number is refused.
long long maximo(const db::Value &v)
{
    if (v.isNull()) return 0;
    if (v.isInteger()) return v.toInt();
    const std::string t = v.toString();
    if (!vb::IsNumeric(t)) throw std::invalid_argument("No coinciden los tipos: " + t);
    return static_cast<long long>(vb::Val(t));
}

std::string ahora()
{
    const vb::Momento m = vb::Ahora();
    char s[32];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", m.fecha.anio, m.fecha.mes, m.fecha.dia, m.hora,
                  m.minuto, m.segundo);
    return s;
}

} // namespace

std::string Rellena_Ceros(long long numero, int digitos)
{
    std::string s = std::to_string(numero < 0 ? -numero : numero);
    if (static_cast<int>(s.size()) < digitos) s.insert(0, static_cast<size_t>(digitos) - s.size(), '0');
    return numero < 0 ? "-" + s : s;
}

std::string Registra_Spool(db::Database &base, const std::string &CodRep, std::int16_t tip_doc_d,
                           const std::string &Doc_id_d, const std::string &Usuario,
                           const std::string &directorio,
                           const std::function<void(const std::string &ruta)> &escribe)
{
    // The sequence counts numerically (a seventh digit must still be the highest); the file
    // names are all eight digits wide, so their text order is their numeric order.
    db::Transaction t(base);
    const long long secTipo = maximo(base.scalar("SELECT max(CAST(Secuencia AS INTEGER)) FROM SPOOL WHERE CodRep = ?", {CodRep}));
    const long long secRep = maximo(base.scalar("SELECT max(substr(Archivo, 1, 8)) FROM SPOOL"));
    const std::string archivo = Rellena_Ceros(secRep + 1, 8) + ".PRN";
    const std::string ruta = directorio + "/" + archivo;

    escribe(ruta);
    try {
        base.execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, Doc_id_d)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {CodRep, Rellena_Ceros(secTipo + 1, 6), archivo, ahora(), Usuario, static_cast<int>(tip_doc_d),
                      Doc_id_d});
        t.commit();
    } catch (...) {
        std::error_code ignorado;
        std::filesystem::remove(ruta, ignorado);
        throw;
    }
    return archivo;
}

} // namespace reportes
