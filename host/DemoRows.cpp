// The demo's users and taxpayers, and the host's per-year rules for attributed rentas.
#include "Host.h"

#include "Database.h"

#include <string>

namespace host {

namespace {

struct Taxpayer {
    int tipDoc;
    const char *docId;
    const char *nombre;   // business name, or the person's full name
    const char *apellidoP, *apellidoM, *nombre1, *nombre2;
    const char *usuario;
};

// RUC numbers carry a valid modulo-11 check digit; DEMO has three RUC declarants (one of them a
// natural person), two of other document types; ADMIN, who sees every RUC, has two of its own.
const Taxpayer taxpayers[] = {
    {6, "10401234565", "PEÑA QUISPE ROSA ELENA", "PEÑA", "QUISPE", "ROSA", "ELENA", "DEMO"},
    {6, "20456789014", "COMERCIAL ANDINA DEMO S.A.C.", "", "", "", "", "DEMO"},
    {6, "20601112222", "SERVICIOS INTEGRALES DEL SUR S.A.", "", "", "", "", "DEMO"},
    {1, "40123456", "TORRES VEGA LUIS ALBERTO", "TORRES", "VEGA", "LUIS", "ALBERTO", "DEMO"},
    {4, "000123456789", "MÜLLER BRANDT ANA", "MÜLLER", "BRANDT", "ANA", "", "DEMO"},
    {6, "20505050500", "DISTRIBUIDORA NORTE S.R.L.", "", "", "", "", "ADMIN"},
    {6, "20998877661", "INVERSIONES PACIFICO S.A.", "", "", "", "", "ADMIN"},
};

} // namespace

void seedDemoRows(db::Database &db)
{
    db::Transaction tx(db);
    // Type "0" sees every RUC taxpayer; type "1" only its own.
    db.execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('DEMO', '1'), ('ADMIN', '0')");
    for (const Taxpayer &t : taxpayers)
        db.execute("INSERT INTO Cont (tip_doc_d, Doc_id_d, Nombre, apellido_p, apellido_m, nombre_1, nombre_2, Usuario) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {t.tipDoc, t.docId, t.nombre, t.apellidoP, t.apellidoM, t.nombre1, t.nombre2, t.usuario});
    tx.commit();
}

void seedRentasRules(db::Database &db)
{
    // Description (1-60), minimum mode at 62, flag at 64, minimum in UITs at 66-67, then the
    // allowed person/document pairs from 71: the contract parties without document included.
    std::string description = "RENTAS ATRIBUIDAS A LAS PARTES CONTRATANTES";
    description.resize(60, ' ');
    const std::string funcion = description + " 0 0 00   01101201301401601702602-03-07-";
    db::Transaction tx(db);
    // 1998, the only year whose rentas the program offers, and the years after it.
    for (int year = 1998; year <= 2025; ++year)
        db.execute("INSERT INTO param (numero, argumento, funcion, Correl_param) VALUES ('899', ?, ?, '')",
                   {std::to_string(year) + "0006", funcion});
    tx.commit();
}

} // namespace host
