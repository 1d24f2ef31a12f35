// The query tests' fixture: the register fixture's declarant and year, with operations in every
// register, written straight into the tables.
#pragma once

#include "Entorno.h"

#include <QStringList>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// A row of `tabla` for the active declarant and year (or for `periodo`), with the columns given.
inline void Inserta(const std::string &tabla, std::initializer_list<std::pair<const char *, db::Value>> columnas,
                    const std::string &periodo = "")
{
    std::string nombres = "tip_doc_d, Doc_id_d, Periodo, Formulario", marcas = "?, ?, ?, '9572'";
    db::Params valores{PI_TipDoc_Declarante, PS_DocId_Declarante, periodo.empty() ? Periodo() : periodo};
    for (const auto &[nombre, valor] : columnas) {
        nombres += std::string(", ") + nombre;
        marcas += ", ?";
        valores.push_back(valor);
    }
    PDb_Base->execute("INSERT INTO " + tabla + " (" + nombres + ") VALUES (" + marcas + ")", valores);
}

// An operation with a company (person type "02", RUC) or with a person (type "01").
inline void Empresa(const std::string &tabla, const std::string &ruc, const std::string &razon, double importe,
                    int rucEstado = 0)
{
    Inserta(tabla, {{"tipo_persona", "02"}, {"tipo_doc_ident", "6"}, {"num_doc_ident", ruc}, {"razon_social", razon},
                    {"IMPORTE_TOTAL", importe}, {"ruc_estado", rucEstado}});
}

inline void Persona(const std::string &tabla, const std::string &dni, const char *paterno, const char *materno,
                    const char *nombre1, const char *nombre2, double importe)
{
    auto texto = [](const char *t) { return t ? db::Value(t) : db::Value(); };
    Inserta(tabla, {{"tipo_persona", "01"}, {"tipo_doc_ident", "1"}, {"num_doc_ident", dni},
                    {"ap_paterno", texto(paterno)}, {"ap_materno", texto(materno)}, {"nombre1", texto(nombre1)},
                    {"nombre2", texto(nombre2)}, {"IMPORTE_TOTAL", importe}, {"ruc_estado", 0}});
}

// A lease of `dni`'s person under property code `codigo`; with `inmueble` its property row too.
inline void Arrendamiento(const std::string &dni, const char *paterno, const std::string &codigo, bool inmueble = true)
{
    Inserta("Arrendatarios", {{"cod_inm", codigo}, {"tipo_persona", "01"}, {"tipo_doc_ident", "1"},
                              {"num_doc_ident", dni}, {"ap_paterno", paterno}, {"ap_materno", "ÑUÑEZ"},
                              {"nombre1", "JOSÉ"}, {"ruc_estado", 0}});
    if (inmueble)
        Inserta("Inmuebles", {{"cod_inm", codigo}, {"Ubigeo", "150101"}, {"tipo_zona", "01"},
                              {"nombre_zona", "LOS OLIVOS"}, {"tipo_via", "01"}, {"nombre_via", "AREQUIPA"},
                              {"nro_km_mz", "1" + codigo}, {"int_dpto_lote", "B"}});
}

// A participant of contract `contrato` with its attributed income and cost.
inline void Participante(const std::string &contrato, const std::string &ruc, const std::string &razon, double ingreso,
                         double egreso)
{
    Inserta("t784ding", {{"nro_contrato", contrato}, {"tipo_persona", "02"}, {"tipo_doc_ident", "6"},
                         {"num_doc_ident", ruc}, {"razon_social", razon}, {"mto_ingreso", ingreso},
                         {"mto_egreso", egreso}, {"ruc_estado", 0}});
}

// Rows in every register of the active declarant and year:
//  - PEÑA S.A.C. (RUC 20100000011): cost 1,000 and income 5,000;
//  - a cost of 0 (RUC 20100000022), never listed;
//  - O'HARA 100%_SUR (RUC 20100000033, invalid RUC kept): income 700;
//  - GARCÍA ÑUÑEZ JOSÉ (DNI 40000001), without second name: income 3,000 and two leases;
//  - GARRIDO ANA (DNI 40000002), without second surname: insurance 2,000;
//  - álvarez sur (RUC 20100000044): a credit and a debit card row of 800 each;
//  - ZETA RENTAS (RUC 20100000055): renta -150;
//  - CONSORCIO UNO (RUC 20100000066): contract 001 income 400 and cost 300, contract 002 income 400;
//  - CONSORCIO DOS (RUC 20100000077): contract 002 cost 500 only;
//  - a tenant without its property row (DNI 40000009), whose code another year's property has;
//  - an income of another year, never listed.
inline void Inserta_Operaciones()
{
    Empresa("Compras", "20100000011", "PEÑA S.A.C.", 1000);
    Empresa("Compras", "20100000022", "CERO SRL", 0);
    Empresa("Ventas", "20100000011", "PEÑA S.A.C.", 5000);
    Empresa("Ventas", "20100000033", "O'HARA 100%_SUR", 700, 1);
    Persona("Ventas", "40000001", "GARCÍA", "ÑUÑEZ", "JOSÉ", nullptr, 3000);
    Persona("Seguros", "40000002", "GARRIDO", nullptr, "ANA", "MARÍA", 2000);
    for (const char *tarjeta : {"1", "2"})
        Inserta("Tarjetas", {{"tipo_persona", "02"}, {"tipo_doc_ident", "6"}, {"num_doc_ident", "20100000044"},
                             {"razon_social", "álvarez sur"}, {"IMPORTE_TOTAL", 800.0}, {"num_transacc", 5.0},
                             {"tipo_tarjeta", tarjeta}, {"ruc_estado", 0}});
    Empresa("t782arta", "20100000055", "ZETA RENTAS", -150);
    Participante("001", "20100000066", "CONSORCIO UNO", 400, 300);
    Participante("002", "20100000066", "CONSORCIO UNO", 400, 0);
    Participante("002", "20100000077", "CONSORCIO DOS", 0, 500);
    Arrendamiento("40000001", "GARCÍA", "001");
    Arrendamiento("40000001", "GARCÍA", "002");
    Arrendamiento("40000009", "SIN LOCAL", "003", false);
    Inserta("Inmuebles", {{"cod_inm", "003"}, {"Ubigeo", "150101"}, {"tipo_zona", "01"}, {"nombre_via", "OTRO ANIO"},
                          {"nro_km_mz", "3"}},
            "2002");
    Inserta("Ventas", {{"tipo_persona", "02"}, {"tipo_doc_ident", "6"}, {"num_doc_ident", "20100000011"},
                       {"razon_social", "PEÑA S.A.C."}, {"IMPORTE_TOTAL", 9999.0}, {"ruc_estado", 0}},
            "2002");
}

// Income rows whose names show the Spanish alphabetical order: accented and plain letters, Ñ
// against N and O, Ü, capitals and small letters, a name equal to another but for its accents;
// people ("01") and companies ("02"). Two more rows, of another year and of another declarant,
// are never listed. The names in the order the lists give them are below.
inline void Inserta_Nombres()
{
    int n = 0;
    auto dni = [&n] { return "4100000" + std::to_string(++n); };
    for (const auto &[paterno, materno, nombre] : std::vector<std::tuple<const char *, const char *, const char *>>{
             {"VALDIVIA", "ROJAS", "ANA"}, {"ÑAHUI", "QUISPE", "CÉSAR"}, {"CÁCERES", "SANCHEZ", "JOSÉ"},
             {"NÚÑEZ", "DEL AGUILA", "ROSA"}, {"obando", "paz", "irma"}, {"GUERRA", "LAZO", "RAÚL"},
             {"CACERES", "SANCHEZ", "JOSE"}, {"NUNEZ", "ZAPATA", "LUIS"}, {"GÜERE", "LAZO", "RAÚL"}})
        Persona("Ventas", dni(), paterno, materno, nombre, nullptr, 1000);
    int r = 0;
    for (const char *razon : {"ZÚÑIGA HNOS S.A.", "ÑANDÚ E.I.R.L.", "CORPORACION INDUSTRIAL DE LOS ANDES S.A.",
                              "NORTE S.A.", "Álamos s.a.c."})
        Empresa("Ventas", "2050000000" + std::to_string(++r), razon, 1000);
    // Another year, another declarant: names that would sort among the rest.
    Inserta("Ventas", {{"tipo_persona", "02"}, {"tipo_doc_ident", "6"}, {"num_doc_ident", "20500000009"},
                       {"razon_social", "CASTILLO S.A."}, {"IMPORTE_TOTAL", 1000.0}, {"ruc_estado", 0}},
            "2002");
    PDb_Base->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado)"
                      " VALUES (?, '20999999999', ?, '9572', '02', '6', '20500000008', 1000, 'BARRANCO S.A.', 0)",
                      {PI_TipDoc_Declarante, Periodo()});
}

inline const QStringList Personas_En_Orden = {
    "CACERES SANCHEZ JOSE", "CÁCERES SANCHEZ JOSÉ", "GÜERE LAZO RAÚL",   "GUERRA LAZO RAÚL", "NUNEZ ZAPATA LUIS",
    "NÚÑEZ DEL AGUILA ROSA", "ÑAHUI QUISPE CÉSAR",   "obando paz irma", "VALDIVIA ROJAS ANA"};
inline const QStringList Empresas_En_Orden = {"Álamos s.a.c.", "CORPORACION INDUSTRIAL DE LOS ANDES S.A.", "NORTE S.A.",
                                              "ÑANDÚ E.I.R.L.", "ZÚÑIGA HNOS S.A."};
